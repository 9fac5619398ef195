#pragma once
// Marks a customer figure's object; it has no behaviour of its own.

#include "engine/core/Component.h"

class Client : public rw::Component {
  RW_COMPONENT(Client)
};
