#pragma once
// Connects particle collisions to the physics service: each particle's step is a ray
// from its old to its new centre, lengthened by its radius, against the non-trigger
// colliders on the particle system's layers. A ray through the centre stands in for the
// sphere: particles are small, and Bullet's ray test is the cheap query it offers.
// Without a running physics server particles collide with nothing.

#include <memory>

#include "engine/fx/ParticleCollision.h"
#include "engine/physics/PhysicsServer.h"

namespace content {

class PhysicsParticleQuery : public rw::ParticleCollisionQuery {
 public:
  bool SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                   rw::ParticleQueryHit& hit) override;
  // A system's sweeps share one sync of the physics world.
  void BeginSweeps() override;
  void EndSweeps() override;

 private:
  std::unique_ptr<rw::PhysicsServer::QueryBatch> Batch_;
  int Open_ = 0;
};

// Fills the collision slot of the current World.
void InstallParticleCollisions();

}  // namespace content
