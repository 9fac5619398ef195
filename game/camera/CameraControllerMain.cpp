/*
 * Each frame moves the object along its own axes from the keyboard, then turns it by the mouse
 * movement while button 1 is held.
 */
#include "game/camera/CameraControllerMain.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void CameraControllerMain::Update() {
  rw::Transform& t = GetTransform();
  const float dt = rw::Time::DeltaTime();
  const glm::vec3 move =
      t.Forward() * rw::Input::GetAxis("Vertical") + t.Right() * rw::Input::GetAxis("Horizontal");
  t.SetPosition(t.Position() + move * FlySpeed * dt);
  if (!rw::Input::GetMouseButton(1)) return;
  // The mouse axes: right and up are positive (window y grows downwards).
  const glm::vec2 d = rw::Input::MouseDelta();
  // Ten pixels make one axis unit, so a 10-pixel move to the right turns the view 7 degrees. Frame
  // time plays no part, since the delta already covers one frame.
  const float mouseX = d.x / PixelsPerAxisUnit, mouseY = -d.y / PixelsPerAxisUnit;
  const glm::quat pitch = glm::angleAxis(glm::radians(mouseY * -TurnPerAxisUnit), glm::vec3(1, 0, 0));
  const glm::quat yaw = glm::angleAxis(glm::radians(mouseX * TurnPerAxisUnit), glm::vec3(0, 1, 0));
  // Yaw multiplies from the left to turn about the world's vertical, pitch from the right to turn
  // about the camera's own axis; swapping them would tilt the horizon.
  t.SetRotation(yaw * t.Rotation() * pitch);
}
