/*
 * Drags and wheel steps shift the content's anchored position at once through Move, while OnLayout
 * applies the glide, brings the content back within its viewport and carries out a requested
 * scroll position. Velocity_ links the two: dragging builds it up, a wheel step clears it and the
 * layout pass spends it. A requested position waits in PendingNormalized_, where -1 means none,
 * until a pass has both rectangles to measure.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace rw {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Object().GetComponent<RectTransform>();
}

void ScrollRect::Move(glm::vec2 pixels) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) pixels.x = 0;
  if (!vertical) pixels.y = 0;
  // Screen pixels become canvas units: at scale 2, a 10 pixel drag moves the anchor by 5. A scale
  // of 0 falls back to 1 to avoid dividing by zero.
  float s = c->CanvasScale() > 0 ? c->CanvasScale() : 1;
  c->AnchoredPosition += pixels / s;
}

bool ScrollRect::OnBeginDrag(PointerEvent&) {
  Dragging_ = true;
  Velocity_ = {0, 0};
  return true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  Move(e.Delta);
  float dt = Time::UnscaledDeltaTime();
  if (dt > 0) Velocity_ = glm::mix(Velocity_, e.Delta / dt, 0.5f);
}

bool ScrollRect::OnScroll(PointerEvent& e) {
  RectTransform* c = content.Get();
  float s = c && c->CanvasScale() > 0 ? c->CanvasScale() : 1;
  // Wheel up shows what is above: the content moves down.
  glm::vec2 d{-e.ScrollDelta.x, e.ScrollDelta.y};
  if (!vertical && horizontal) d = {e.ScrollDelta.y, 0};
  Move(d * scrollSensitivity * s);
  Velocity_ = {0, 0};
  return true;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return 1;
  float range = c->ScreenRect().H - v->ScreenRect().H;
  if (range <= 0) return 1;
  return std::clamp(1 - (v->ScreenRect().Y - c->ScreenRect().Y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { PendingNormalized_ = std::clamp(v, 0.0f, 1.0f); }

void ScrollRect::OnLayout() {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  float dt = Time::UnscaledDeltaTime();
  if (!Dragging_ && inertia && dt > 0 && glm::length(Velocity_) > 1) {
    Move(Velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate.
    Velocity_ *= std::pow(decelerationRate, dt);
  } else if (!Dragging_) {
    Velocity_ = {0, 0};
  }
  // Keep the content over the viewport; it is laid out again next pass, so move its
  // anchored position by the error measured in pixels now.
  const UIRect& cr = c->ScreenRect();
  const UIRect& vr = v->ScreenRect();
  glm::vec2 fix{0};
  auto axis = [](float cPos, float cSize, float vPos, float vSize, float pending) {
    if (cSize <= vSize) return vPos - cPos;
    if (pending >= 0) return (vPos - (cSize - vSize) * (1 - pending)) - cPos;
    // For content 500 tall in a viewport 200 tall at y 100, the position may run from -200
    // (bottoms level) to 100 (tops level).
    float lo = vPos + vSize - cSize, hi = vPos;
    return std::clamp(cPos, lo, hi) - cPos;
  };
  if (vertical) fix.y = axis(cr.Y, cr.H, vr.Y, vr.H, PendingNormalized_);
  if (horizontal) fix.x = axis(cr.X, cr.W, vr.X, vr.W, -1);
  PendingNormalized_ = -1;
  if (fix != glm::vec2(0)) {
    if (std::abs(fix.y) > 0.5f) Velocity_.y = 0;
    if (std::abs(fix.x) > 0.5f) Velocity_.x = 0;
    float s = c->CanvasScale() > 0 ? c->CanvasScale() : 1;
    c->AnchoredPosition += fix / s;
    UIRect moved = cr;
    moved.X += fix.x;
    moved.Y += fix.y;
    c->SetLaidOut(moved, c->CanvasScale());
  }
}

}  // namespace rw
