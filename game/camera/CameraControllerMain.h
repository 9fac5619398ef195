#pragma once
// A free-flying camera for keyboard and mouse: the movement axes (W/S, A/D and the arrows)
// fly it along its own forward and right at 20 units a second, and while the secondary
// mouse button is held the mouse turns it (pitch about its own x axis, yaw about the
// world's vertical). It sits on a camera position of the highest priority, so the camera
// rig follows it while it is active (the developer key switches it on and off).

#include "engine/core/Component.h"

class CameraControllerMain : public rw::Component {
  RW_COMPONENT(CameraControllerMain)

  static constexpr float FlySpeed = 20;
  static constexpr float TurnPerAxisUnit = 7;
  // Window pixels of mouse movement per unit of the mouse axis.
  static constexpr float PixelsPerAxisUnit = 10;

  void Update() override;
};
