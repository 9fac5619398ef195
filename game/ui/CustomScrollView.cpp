/*
 * Drag and wheel both shift the content's anchored position and then pass through
 * ClampContentPosition, which alone keeps the limits. The wheel is ignored during a drag, so the
 * two don't move the list together.
 */
#include "game/ui/CustomScrollView.h"

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

void CustomScrollView::Awake() {
  if (!Usable()) rw::Log::Error("ui: Content or Viewport is not assigned in the inspector!");
}

bool CustomScrollView::OnBeginDrag(rw::PointerEvent& e) {
  if (!Usable()) return false;
  isDragging = true;
  previousDragPosition = e.Position;
  return true;
}

void CustomScrollView::OnDrag(rw::PointerEvent& e) {
  if (!Usable() || !isDragging) return;
  const glm::vec2 pixels = e.Position - previousDragPosition;
  // Taken on every event, so each one adds only the movement since the last.
  previousDragPosition = e.Position;
  // At scale 1.5, 30 pixels become 20 units; a scale of zero falls back to 1 to avoid the
  // division.
  const float scale = content->CanvasScale() > 0 ? content->CanvasScale() : 1;
  const glm::vec2 d = pixels / scale;
  const glm::vec2 contentSize = content->Size(), viewSize = viewport->Size();
  if (contentSize.x > viewSize.x) content->AnchoredPosition.x -= d.x * scrollSensitivity;
  if (contentSize.y > viewSize.y) content->AnchoredPosition.y -= d.y * scrollSensitivity;
  ClampContentPosition();
}

void CustomScrollView::OnEndDrag(rw::PointerEvent&) { isDragging = false; }

void CustomScrollView::Update() {
  if (!Usable() || isDragging) return;
  const float w = rw::Input::MouseScrollDelta().y;
  if (w == 0) return;
  if (!viewport->ScreenRect().Contains(rw::Input::MousePosition())) return;
  // Up the screen is towards smaller y here.
  content->AnchoredPosition.y -= w * scrollSensitivity * WheelStep;
  ClampContentPosition();
}

void CustomScrollView::ClampContentPosition() {
  if (!Usable()) return;
  // A 400 viewport over 1000 of content allows -600 to 0. Content that fits gives 0 for both
  // limits, which also stops the wheel from moving it.
  const glm::vec2 low = glm::min(viewport->Size() - content->Size(), glm::vec2(0));
  content->AnchoredPosition = glm::clamp(content->AnchoredPosition, low, glm::vec2(0));
}
