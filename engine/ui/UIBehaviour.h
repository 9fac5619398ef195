#pragma once
// Base of components that take pointer events. The interface sends an event to the
// element under the pointer and then up its parents until a component says it used
// it (returns true); enter and exit go to every element the pointer came onto or left.
// A press followed by a release over the same element is a click, unless a drag began.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace rw {

struct PointerEvent {
  glm::vec2 Position{0};  // window pixels
  glm::vec2 Delta{0};     // since the last frame
  glm::vec2 PressPosition{0};
  glm::vec2 ScrollDelta{0};
  SceneObject* Hit = nullptr;  // the element first under the pointer
};

class UIBehaviour : public Component {
 public:
  virtual void OnPointerEnter(PointerEvent&) {}
  virtual void OnPointerExit(PointerEvent&) {}
  virtual bool OnPointerDown(PointerEvent&) { return false; }
  virtual bool OnPointerUp(PointerEvent&) { return false; }
  virtual bool OnPointerClick(PointerEvent&) { return false; }
  virtual bool OnBeginDrag(PointerEvent&) { return false; }
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
  virtual bool OnScroll(PointerEvent&) { return false; }
  // Called once a frame by the layout pass, after the element's rectangle is known.
  virtual void OnLayout() {}
};

}  // namespace rw
