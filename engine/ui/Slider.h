#pragma once
// A slider: `value` between minValue and maxValue, dragged or pressed along its
// rectangle (or the handle's parent, when there is a handle). The fill rectangle
// stretches to the value and the handle sits at it. onValueChanged runs whenever the
// value changes, from the pointer or from code (on the next layout pass).

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace rw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  RW_COMPONENT(Slider)
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float NormalizedValue() const;
  void SetValueWithoutNotify(float v);

  bool OnPointerDown(PointerEvent& e) override;
  bool OnBeginDrag(PointerEvent&) override { return true; }
  void OnDrag(PointerEvent& e) override;
  void OnLayout() override;
  void RemapReferences(const CloneMap& map) override {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
  }

 private:
  float Clamped(float v) const;
  void FromPointer(glm::vec2 p);
  float Last_ = 0;
  bool Seen_ = false;
};

}  // namespace rw
