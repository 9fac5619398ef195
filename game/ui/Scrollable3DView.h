#pragma once
// A row of 3D objects (the children of `content`) scrolled sideways by dragging: the row
// follows the pointer while held, glides on after release and slows down, and stays
// within L/2 of its middle either way, L = 2 x (number of items) - 5.
// The drag handlers take pointer events from an interface element laid over the row
// (an EventTrigger forwards them). Pointer movement is counted in 1280x720 reference
// pixels, so a swipe moves the row as far at any window size.
// A row too short to scroll (fewer than three items, L below 0) rests at its middle
// instead of jumping between the two crossed limits every frame.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIBehaviour.h"

class Scrollable3DView : public rw::Component {
  RW_COMPONENT(Scrollable3DView)

  rw::Handle<rw::SceneObject> content;
  float scrollSpeed = 0.1f;
  float decelerationRate = 0.135f;
  glm::vec3 targetPosition{0};
  bool isDragging = false;
  float velocity = 0;

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(content); }

  void OnBeginDrag(const rw::PointerEvent& e);
  void OnDrag(const rw::PointerEvent& e);
  void OnEndDrag(const rw::PointerEvent& e);
  void ClampContentPosition();
  // Half the travel, L/2 (0 for rows too short to scroll).
  float Limit() const;

 private:
  float Movement(const rw::PointerEvent& e) const;
  float LastMovement_ = 0;
};
