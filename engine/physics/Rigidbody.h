#pragma once
// Makes the colliders of its object move: simulated by the physics step (dynamic), or
// following the transform that game code sets (IsKinematic, or Mass 0). Colliders on
// child objects of a Rigidbody follow their own transforms as kinematic shapes.
// Velocity is read back after every step; SetVelocity takes effect at the next step.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rw {

class Rigidbody : public Component {
  RW_COMPONENT(Rigidbody)
  float Mass = 1;
  bool IsKinematic = false;
  bool UseGravity = true;

  bool IsDynamic() const { return !IsKinematic && Mass > 0; }
  glm::vec3 Velocity() const { return Velocity_; }
  glm::vec3 AngularVelocity() const { return AngularVelocity_; }
  void SetVelocity(const glm::vec3& v) {
    Velocity_ = v;
    VelocityPending_ = true;
  }
  void SetAngularVelocity(const glm::vec3& v) {
    AngularVelocity_ = v;
    AngularPending_ = true;
  }

 private:
  friend class PhysicsServer;
  glm::vec3 Velocity_{0};
  glm::vec3 AngularVelocity_{0};
  bool VelocityPending_ = false;
  bool AngularPending_ = false;
};

}  // namespace rw
