#pragma once
// An axis-aligned box in its object's local space, `Size` edge lengths around `Center`.

#include "engine/physics/Collider.h"

namespace rw {

class BoxCollider : public Collider {
  RW_COMPONENT(BoxCollider)
  glm::vec3 Size{1};

  ShapeDesc Shape() const override {
    ShapeDesc d;
    d.Kind = ShapeKind::Box;
    d.Size = Size;
    return d;
  }
};

}  // namespace rw
