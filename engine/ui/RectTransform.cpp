/*
 * Converts between a rectangle's anchored placement in canvas units and its place in window
 * pixels. Compute derives the pixels from the parent's rectangle, and the screen position methods
 * work on the last result stored by SetLaidOut.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace rw {

glm::vec2 RectTransform::Size() const { return glm::vec2(Screen_.W, Screen_.H) / (Scale_ > 0 ? Scale_ : 1); }

glm::vec2 RectTransform::ScreenPosition() const {
  return glm::vec2(Screen_.X, Screen_.Y) + glm::vec2(Screen_.W, Screen_.H) * Pivot;
}

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
  glm::vec2 delta = pixels - ScreenPosition();
  AnchoredPosition += delta / (Scale_ > 0 ? Scale_ : 1);
  // Screen_ moves too, so ScreenPosition is right before the next layout.
  Screen_.X += delta.x;
  Screen_.Y += delta.y;
}

UIRect RectTransform::Compute(const UIRect& parent, float scale) const {
  const Transform& t = GetTransform();
  glm::vec2 pmin{parent.X, parent.Y}, psize{parent.W, parent.H};
  glm::vec2 amin = pmin + AnchorMin * psize, amax = pmin + AnchorMax * psize;
  glm::vec2 size = (amax - amin) + SizeDelta * scale;
  glm::vec2 offset = (AnchoredPosition + glm::vec2(t.LocalPosition.x, t.LocalPosition.y)) * scale;
  glm::vec2 pivotPos = amin + (amax - amin) * Pivot + offset;
  glm::vec2 s{t.LocalScale.x, t.LocalScale.y};
  // Scaling before the pivot's share is taken off keeps the pivot fixed.
  size *= s;
  glm::vec2 min = pivotPos - size * Pivot;
  return {min.x, min.y, size.x, size.y};
}

}  // namespace rw
