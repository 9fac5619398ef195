#pragma once
// Turns taps on the city's scene into presses on its houses and boundaries: a press and a
// release within TapDistance pixels of each other is a tap (a drag over the map moves the
// camera and selects nothing), sent to the house or boundary whose collider the pointer ray
// meets. A tap on the interface belongs to the interface and reaches no house.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class CityPress : public rw::Component {
  RW_COMPONENT(CityPress)

  static constexpr float TapDistance = 12;

  void Update() override;

 private:
  glm::vec2 Down_{0};
  bool Armed_ = false;
};
