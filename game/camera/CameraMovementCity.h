#pragma once
// The city camera: a one-finger drag (a left drag with the mouse) slides it over the map,
// a two-finger pinch (the mouse wheel on a desktop) moves its height between zoomedOutY and
// zoomedInY, and it follows its target with critically damped smoothing, never leaving the
// map's bounds. During the tutorial it is switched off for the whole visit.
//
// It moves the overview's camera position (a virtual view), so the camera rig follows it
// and a house's close-up blends away from where the player left the map. A drag that
// starts over the interface, or while a house is being looked at, does not move the map.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class CameraMovementCity : public rw::Component {
  RW_COMPONENT(CameraMovementCity)

  static constexpr float SmoothTime = 0.1f;

  float xLimitL = -10, xLimitR = 10;
  float zLimitF = 10, zLimitB = -10;
  bool invertX = false, invertZ = false;
  float dragSpeed = 1;
  float zoomedOutY = 20, zoomedInY = 10;
  float zoomSpeed = 0.2f;
  glm::vec3 targetPosition{0};
  glm::vec3 velocity{0};
  float currentZoomLevel = 0;
  glm::vec3 dragOrigin{0};

  void Awake() override;
  void Update() override;

  // One step of critically damped smoothing towards `target` (no speed limit).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

 private:
  void Drag();
  void Pinch();
  void Wheel();
  bool Dragging_ = false;
};
