#pragma once
// A scroll view: drag or turn the wheel over it and `content` moves inside `viewport`
// (default: this element), kept from leaving it; a flick glides on and slows down.
// Content smaller than the viewport rests at its top (or left).

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace rw {

class ScrollRect : public UIBehaviour {
  RW_COMPONENT(ScrollRect)
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel step
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  // 1 at the top, 0 at the bottom, as the game's lists expect.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  glm::vec2 Velocity() const { return Velocity_; }

  bool OnBeginDrag(PointerEvent&) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent&) override { Dragging_ = false; }
  bool OnScroll(PointerEvent& e) override;
  void OnLayout() override;
  void RemapReferences(const CloneMap& map) override {
    map.Remap(content);
    map.Remap(viewport);
  }

 private:
  RectTransform* View() const;
  void Move(glm::vec2 pixels);
  bool Dragging_ = false;
  glm::vec2 Velocity_{0};  // pixels per second
  float PendingNormalized_ = -1;
};

}  // namespace rw
