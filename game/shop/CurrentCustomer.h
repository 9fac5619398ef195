#pragma once
// Marks the figure at the counter. Its trigger handler only looks at whether the other
// object is a customer; nothing follows from it.

#include "engine/core/Component.h"

class CurrentCustomer : public rw::Component {
  RW_COMPONENT(CurrentCustomer)
  void OnTriggerEnter(const rw::Contact& other) override { (void)(other.OtherTag == "Customer"); }
};
