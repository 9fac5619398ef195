#pragma once
// A part of the city that cannot be visited yet (a collider around it): a tap on it says
// the player's reputation is too low for this part of the city, unless the tap was on
// the interface or a message is already up.

#include "engine/core/Component.h"

class CityBoundry : public rw::Component {
  RW_COMPONENT(CityBoundry)

  void OnPress();
};
