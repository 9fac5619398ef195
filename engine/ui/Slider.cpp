/*
 * Pointer positions become values in FromPointer, which then calls OnLayout itself, so listeners
 * and rectangles follow within the same event. OnLayout also catches values assigned from code, by
 * comparing value with Last_. The fill and handle are placed purely through their anchors, as
 * fractions of their parent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace rw {

float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed bounds work too, as both differences change sign: from 10 to 0, value 4 gives -6 /
  // -10 = 0.6.
  return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  // Recording the value as already seen keeps the next layout pass from reporting it.
  Last_ = value;
  Seen_ = true;
}

void Slider::FromPointer(glm::vec2 p) {
  if (!IsInteractable()) return;
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get())
    if (SceneObject* parent = h->Object().Parent()) area = parent->GetComponent<RectTransform>();
  if (!area) area = Object().GetComponent<RectTransform>();
  if (!area) return;
  const UIRect& r = area->ScreenRect();
  float t = 0;
  switch (direction) {
    case SliderDirection::LeftToRight: t = (p.x - r.X) / std::max(r.W, 1.0f); break;
    case SliderDirection::RightToLeft: t = 1 - (p.x - r.X) / std::max(r.W, 1.0f); break;
    // Screen y grows downwards, so the fraction is flipped to make the bottom edge 0.
    case SliderDirection::BottomToTop: t = 1 - (p.y - r.Y) / std::max(r.H, 1.0f); break;
    case SliderDirection::TopToBottom: t = (p.y - r.Y) / std::max(r.H, 1.0f); break;
  }
  value = Clamped(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
  OnLayout();
}

bool Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e.Position);
  return true;
}

void Slider::OnDrag(PointerEvent& e) { FromPointer(e.Position); }

void Slider::OnLayout() {
  Selectable::OnLayout();
  value = Clamped(value);
  // The first pass only takes a baseline, so the initial value is not announced as a change.
  if (!Seen_) {
    Seen_ = true;
    Last_ = value;
  }
  if (value != Last_) {
    // Updated before the call, so a listener that causes another OnLayout does not receive the
    // same change twice.
    Last_ = value;
    onValueChanged.Invoke(value);
  }
  float n = NormalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  if (RectTransform* f = fillRect.Get()) {
    // y runs down, so "bottom to top" fills from anchor 1 upwards.
    if (horizontal) {
      f->AnchorMin = {reverse ? 1 - n : 0, 0};
      f->AnchorMax = {reverse ? 1 : n, 1};
    } else {
      f->AnchorMin = {0, reverse ? 1 - n : 0};
      f->AnchorMax = {1, reverse ? 1 : n};
    }
  }
  if (RectTransform* h = handleRect.Get()) {
    float at = reverse ? 1 - n : n;
    if (horizontal) {
      h->AnchorMin = {at, 0};
      h->AnchorMax = {at, 1};
    } else {
      h->AnchorMin = {0, at};
      h->AnchorMax = {1, at};
    }
  }
}

}  // namespace rw
