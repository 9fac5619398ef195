#pragma once
// The look-around camera: a swipe turns it like a joystick (the farther the finger is from
// where it went down, the faster it turns, and only frames in which the finger moves turn
// it), within a pitch limit and a yaw range; with swiping off, the gyroscope turns it
// instead (machines without one report a zero rate, so nothing moves). Outside the city it
// works only while the player may choose a tool (the tool wall is up). The player state's
// InvertCameraMov is read when the component is created, so a change counts from the next
// scene.
//
// Angles are kept in -180..180 degrees: a view that looks slightly up starts at a small
// negative pitch, not near 360, so the limits hold around it. A touch that goes down over
// the interface is not a swipe (a list being scrolled does not turn the room), and a view
// that is not the one the camera shows does not turn (scrubbing the rug leaves the tool
// wall's view alone).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraRig.h"

class CameraMovement : public rw::Component {
  RW_COMPONENT(CameraMovement)

  glm::vec2 touchStart{0}, touchEnd{0};
  float swipeThreshold = 20;
  float rotationSpeed = 10;
  glm::vec3 currentRotation{0};
  glm::vec3 currentRotationGyro{0};
  float xLimit = 10;
  // Both 40 until the scene gives the range around its own view.
  float yLimitL = 40, yLimitR = 40;
  float tiltLimitx = 20;
  bool MoveAllow = true;
  bool MoveGyro = true;
  bool CityScene = false;
  bool invertMovement = false;

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Rig_); }

  // An angle in degrees brought into -180..180.
  static float Signed(float degrees);

 private:
  // Whether the camera shows this object's view (an object without one always counts).
  bool Shown() const;
  bool SwipeLive_ = false;
  mutable rw::Handle<rw::CameraRig> Rig_;
};
