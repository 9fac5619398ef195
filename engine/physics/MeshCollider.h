#pragma once
// A triangle mesh. Concave meshes only make sense on static or kinematic objects (a
// dynamic body with a concave mesh falls back to its convex hull, with a warning).
// `Convex` uses the hull of the vertices, which is also what triggers should use.

#include "engine/physics/Collider.h"

namespace rw {

class MeshCollider : public Collider {
  RW_COMPONENT(MeshCollider)
  std::shared_ptr<const MeshShapeData> Mesh;
  bool Convex = false;

  ShapeDesc Shape() const override {
    ShapeDesc d;
    d.Kind = ShapeKind::Mesh;
    d.Mesh = Mesh;
    d.Convex = Convex;
    return d;
  }
};

}  // namespace rw
