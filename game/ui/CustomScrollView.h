#pragma once
// A flat drag-scroll list: dragging moves `content` inside `viewport` against the
// pointer (on each axis only when the content is larger than the viewport), the mouse
// wheel moves it up, and the content never leaves the viewport:
//   anchored position on each axis between min(viewport - content, 0) and 0.
// Pointer movement is turned into canvas units, so a drag covers the same part of the
// list at any window size. The wheel acts on the view under the pointer only, so two
// lists on one screen do not both scroll.

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class CustomScrollView : public rw::UIBehaviour {
  RW_COMPONENT(CustomScrollView)

  rw::Handle<rw::RectTransform> content;
  rw::Handle<rw::RectTransform> viewport;
  float scrollSensitivity = 1;
  glm::vec2 previousDragPosition{0};
  bool isDragging = false;

  static constexpr float WheelStep = 10;

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(content);
    map.Remap(viewport);
  }

  bool OnBeginDrag(rw::PointerEvent& e) override;
  void OnDrag(rw::PointerEvent& e) override;
  void OnEndDrag(rw::PointerEvent& e) override;
  void ClampContentPosition();

 private:
  bool Usable() const { return content && viewport; }
};
