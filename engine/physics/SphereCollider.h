#pragma once
// A sphere around `Center`. Non-uniform scale uses the largest axis, as a sphere must.

#include "engine/physics/Collider.h"

namespace rw {

class SphereCollider : public Collider {
  RW_COMPONENT(SphereCollider)
  float Radius = 0.5f;

  ShapeDesc Shape() const override {
    ShapeDesc d;
    d.Kind = ShapeKind::Sphere;
    d.Radius = Radius;
    return d;
  }
};

}  // namespace rw
