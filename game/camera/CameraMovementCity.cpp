/*
 * Moves the city camera by drag, pinch and wheel. The input methods never move the camera itself:
 * Drag shifts targetPosition and the zoom methods change currentZoomLevel. Update then puts the
 * height into the target, limits it, and eases the camera towards it with SmoothDamp, whose
 * velocity carries over between frames.
 */
#include "game/camera/CameraMovementCity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/player/GameHandler.h"

void CameraMovementCity::Awake() {
  if (GameHandler* player = GameHandler::instance.Get(); player && player->Tutorial) {
    // During the tutorial the component switches itself off and leaves the target unset, so code
    // that enables it later has to set the target and zoom level first.
    SetEnabled(false);
    return;
  }
  currentZoomLevel = zoomedOutY;
  const glm::vec3 p = GetTransform().Position();
  targetPosition = {p.x, currentZoomLevel, p.z};
}

// A critically damped spring: the speed in vel must be kept by the caller between calls, one value
// per axis. The fraction approximates exp(-x), which keeps the motion steady over uneven frame
// times. The lower bound on smoothTime prevents a division by zero.
float CameraMovementCity::SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

void CameraMovementCity::Drag() {
  const glm::vec2 pointer = rw::Input::MousePosition();
  if (rw::Input::GetMouseButtonDown(0)) {
    CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
    // Decided once at the press: a drag that starts over the interface or during an inspection
    // stays ignored until the button is released, even if the pointer moves off.
    Dragging_ = !(rw::UI::IsStarted() && rw::UI::IsPointerOverUI(pointer)) && !(screen && screen->Inspecting);
    dragOrigin = {pointer.x, pointer.y, 0};
  }
  if (!rw::Input::GetMouseButton(0)) {
    Dragging_ = false;
    return;
  }
  if (!Dragging_) return;
  const float w = static_cast<float>(std::max(1, rw::Screen::Width()));
  const float h = static_cast<float>(std::max(1, rw::Screen::Height()));
  // Viewport units; window y grows downwards, so a pointer moving up lowers the target z.
  const glm::vec2 m{(dragOrigin.x - pointer.x) / w, (pointer.y - dragOrigin.y) / h};
  // The origin follows the pointer, so each frame adds only the movement since the last one.
  dragOrigin = {pointer.x, pointer.y, 0};
  targetPosition.x += invertX ? -m.x * dragSpeed : m.x * dragSpeed;
  targetPosition.z += invertZ ? -m.y * dragSpeed : m.y * dragSpeed;
}

void CameraMovementCity::Pinch() {
  if (rw::Input::TouchCount() != 2) return;
  const rw::Touch a = rw::Input::GetTouch(0), b = rw::Input::GetTouch(1);
  // Subtracting each finger's movement gives the distance one frame ago. A shrinking distance
  // zooms out, a growing one zooms in.
  const float before = glm::length((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition));
  const float now = glm::length(a.Position - b.Position);
  const float closing = before - now;
  if (closing == 0) return;
  const float aim = closing > 0 ? zoomedOutY : zoomedInY;
  // Covers a fraction of the remaining way, so the zoom slows as it nears its end. Limiting the
  // fraction to 1 prevents it from passing that end.
  currentZoomLevel += (aim - currentZoomLevel) * std::clamp(zoomSpeed, 0.0f, 1.0f);
}

void CameraMovementCity::Wheel() {
  // Each notch of the wheel counts as one frame of pinching: up zooms in, down out.
  const float notches = rw::Input::MouseScrollDelta().y;
  if (notches == 0) return;
  const float aim = notches > 0 ? zoomedInY : zoomedOutY;
  // A zoomSpeed of 0.1 and three notches in one frame would cover 0.3 of the remaining way.
  const float k = std::clamp(zoomSpeed * std::abs(notches), 0.0f, 1.0f);
  currentZoomLevel += (aim - currentZoomLevel) * k;
}

void CameraMovementCity::Update() {
  Drag();
  Pinch();
  Wheel();
  targetPosition.y = currentZoomLevel;
  // The limited value is stored back into the target, so dragging past an edge builds up no hidden
  // distance and dragging back responds at once.
  targetPosition.z = std::clamp(targetPosition.z, std::min(zLimitB, zLimitF), std::max(zLimitB, zLimitF));
  targetPosition.x = std::clamp(targetPosition.x, std::min(xLimitL, xLimitR), std::max(xLimitL, xLimitR));
  const float t = rw::Time::DeltaTime();
  glm::vec3 p = GetTransform().Position();
  p.x = SmoothDamp(p.x, targetPosition.x, velocity.x, SmoothTime, t);
  p.y = SmoothDamp(p.y, targetPosition.y, velocity.y, SmoothTime, t);
  p.z = SmoothDamp(p.z, targetPosition.z, velocity.z, SmoothTime, t);
  GetTransform().SetPosition(p);
}
