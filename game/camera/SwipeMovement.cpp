/*
 * Turns the first finger's offset from its touch-down point into a clamped step along x and z each
 * frame.
 */
#include "game/camera/SwipeMovement.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void SwipeMovement::Update() {
  if (rw::Input::TouchCount() == 0) return;
  const rw::Touch touch = rw::Input::GetTouch(0);
  if (touch.Phase == rw::TouchPhase::Began) {
    touchStartPos = touch.Position;
    return;
  }
  if (touch.Phase != rw::TouchPhase::Moved && touch.Phase != rw::TouchPhase::Stationary) return;
  touchEndPos = touch.Position;
  // At least 1, so a screen reporting zero size cannot cause a division by zero.
  const float w = static_cast<float>(std::max(1, rw::Screen::Width()));
  const float h = static_cast<float>(std::max(1, rw::Screen::Height()));
  glm::vec3 p = GetTransform().Position();
  // With moveSpeed 5, a finger a tenth of the screen's width to the right adds 0.5 to x each frame
  // until xClampMax.
  p.x = std::clamp(p.x + moveSpeed * (touchEndPos.x - touchStartPos.x) / w, xClampMin, xClampMax);
  // Window y grows downwards: a finger above the touch-down point moves the object to +z.
  p.z = std::clamp(p.z + moveSpeed * (touchStartPos.y - touchEndPos.y) / h, zClampMin, zClampMax);
  GetTransform().SetPosition(p);
}
