/*
 * Moves `content` along x, directly while dragged and by a decaying speed after release. OnDrag
 * shifts the row and keeps targetPosition equal to it. Once the drag ends, Update eases the row
 * towards targetPosition, which the remaining velocity pushes onward, and the row is clamped at
 * the end of the frame.
 */
#include "game/ui/Scrollable3DView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

void Scrollable3DView::Awake() {
  if (!content) {
    rw::Log::Error("ui: the 3D scroll view '{}' has no content to scroll", Object().Name());
    return;
  }
  targetPosition = content->GetTransform().LocalPosition;
}

float Scrollable3DView::Movement(const rw::PointerEvent& e) const {
  const float h = static_cast<float>(rw::Screen::Height());
  // In a window 1440 high, 100 pixels count as 50. A height of 0 uses a factor of 1 instead of
  // dividing by zero.
  return e.Delta.x * (h > 0 ? 720.0f / h : 1.0f);
}

void Scrollable3DView::OnBeginDrag(const rw::PointerEvent&) {
  if (!content) return;
  isDragging = true;
  velocity = 0;
  LastMovement_ = 0;
}

void Scrollable3DView::OnDrag(const rw::PointerEvent& e) {
  if (!content || !isDragging) return;
  LastMovement_ = Movement(e);
  glm::vec3& p = content->GetTransform().LocalPosition;
  p.x += LastMovement_ * scrollSpeed;
  // Without this the row would slide back to its old target on release.
  targetPosition = p;
}

void Scrollable3DView::OnEndDrag(const rw::PointerEvent&) {
  if (!content) return;
  isDragging = false;
  velocity = LastMovement_ * scrollSpeed;
}

void Scrollable3DView::Update() {
  if (!content) return;
  const float dt = rw::Time::DeltaTime();
  if (!isDragging) {
    glm::vec3& p = content->GetTransform().LocalPosition;
    // The clamp stops a long frame from overshooting: from 0.1 s upward the row lands exactly on
    // the target.
    p += (targetPosition - p) * rw::Mathf::Clamp01(10.0f * dt);
    if (std::abs(velocity) > 0.01f) {
      // The exponent makes the slowdown independent of frame rate: at a rate of 0.135, 0.865 of
      // the speed is left after each tenth of a second.
      velocity *= std::pow(1.0f - decelerationRate, 10.0f * dt);
      targetPosition.x += velocity * dt;
    }
  }
  ClampContentPosition();
}

float Scrollable3DView::Limit() const {
  if (!content) return 0;
  // Six items give 2 * 6 - 5 = 7, so 3.5 either way; two give -1, which becomes 0.
  const float l = static_cast<float>(content->GetTransform().ChildCount()) * 2.0f - 5.0f;
  return std::max(l, 0.0f) / 2.0f;
}

void Scrollable3DView::ClampContentPosition() {
  if (!content) return;
  glm::vec3& p = content->GetTransform().LocalPosition;
  const float half = Limit();
  // The lower limit is tested first.
  if (p.x < -half)
    p.x = -half;
  else if (p.x > half)
    p.x = half;
}
