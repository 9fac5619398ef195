#pragma once
// A capsule around `Center`: `Height` end to end (caps included) along `Direction`
// (0 x, 1 y, 2 z). A height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace rw {

class CapsuleCollider : public Collider {
  RW_COMPONENT(CapsuleCollider)
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;

  ShapeDesc Shape() const override {
    ShapeDesc d;
    d.Kind = ShapeKind::Capsule;
    d.Radius = Radius;
    d.Height = Height;
    d.Axis = Direction;
    return d;
  }
};

}  // namespace rw
