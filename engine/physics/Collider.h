#pragma once
// Base of the collider components. A collider gives its object a shape in the physics
// world; with IsTrigger it is a zone that reports overlaps and pushes nothing.
//
// Who meets whom (checked once per fixed step, after FixedUpdate):
// - A collider whose object (or an ancestor) has a Rigidbody is moving: dynamic when the
//   Rigidbody is on its own object, has mass and is not kinematic; kinematic otherwise
//   (it follows its transform). Any other collider is static.
// - A pair reports events only when at least one side is moving, and either side is a
//   trigger or one side is dynamic. Static zones over a static rug therefore cost
//   nothing; a tool model that should be seen by zones needs a (kinematic) Rigidbody.
// - A disabled collider, or one on an inactive object, is out of the world: no events,
//   not hit by rays. Leaving mid-contact reports an exit on the next step.
// Shape fields may change at any time; the next step rebuilds the shape.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct MeshShapeData {
  std::vector<glm::vec3> Vertices;
  std::vector<uint32_t> Indices;  // triangles
};

// What a collider asks of the backend, in the object's local units (before scale).
struct ShapeDesc {
  ShapeKind Kind = ShapeKind::Box;
  glm::vec3 Size{1};  // box edge lengths
  float Radius = 0.5f;
  float Height = 2;  // capsule, end to end
  int Axis = 1;      // capsule direction: 0 x, 1 y, 2 z
  std::shared_ptr<const MeshShapeData> Mesh;
  bool Convex = false;
  bool operator==(const ShapeDesc& o) const {
    return Kind == o.Kind && Size == o.Size && Radius == o.Radius && Height == o.Height && Axis == o.Axis &&
           Mesh == o.Mesh && Convex == o.Convex;
  }
};

class Collider : public Component {
 public:
  bool IsTrigger = false;
  glm::vec3 Center{0};  // offset of the shape in the object's local space

  Collider() = default;
  Collider(const Collider& o) : Component(o), IsTrigger(o.IsTrigger), Center(o.Center) {}

  void Awake() override { Register(); }
  void OnEnable() override { Register(); }

  virtual ShapeDesc Shape() const = 0;
  uint32_t PhysicsId() const { return PhysicsId_; }

 private:
  friend class PhysicsServer;
  void Register();
  uint32_t PhysicsId_ = 0;  // 0: not known to a physics server
};

}  // namespace rw
