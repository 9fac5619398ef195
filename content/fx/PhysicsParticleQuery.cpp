/*
 * Answers particle sweeps with raycasts on the current physics server, between BeginSweeps and
 * EndSweeps under one shared query batch.
 */
#include "content/fx/PhysicsParticleQuery.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsServer.h"

namespace content {

bool PhysicsParticleQuery::SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                                       rw::ParticleQueryHit& hit) {
  rw::PhysicsServer* physics = rw::PhysicsServer::Current();
  if (!physics) return false;
  glm::vec3 d = to - from;
  float length = glm::length(d);
  if (length < 1e-6f) return false;
  rw::RaycastHit h;
  if (!physics->Raycast(from, d / length, h, length + radius, layerMask)) return false;
  hit.Object = h.Object;
  hit.Point = h.Point;
  hit.Normal = h.Normal;
  // The centre stops one radius before the surface. With a step of 0.5, radius 0.1 and a hit at
  // 0.4, the fraction is 0.3 / 0.5 = 0.6; a hit nearer than the radius gives 0.
  hit.Fraction = std::clamp((h.Distance - radius) / length, 0.0f, 1.0f);
  return true;
}

void PhysicsParticleQuery::BeginSweeps() {
  // Nested calls are counted; the outermost pair opens and closes the batch.
  if (Open_++ > 0) return;
  if (rw::PhysicsServer* physics = rw::PhysicsServer::Current())
    Batch_ = std::make_unique<rw::PhysicsServer::QueryBatch>(*physics);
}

void PhysicsParticleQuery::EndSweeps() {
  if (Open_ == 0) return;
  if (--Open_ == 0) Batch_.reset();
}

void InstallParticleCollisions() { rw::SetParticleCollisionQuery(std::make_shared<PhysicsParticleQuery>()); }

}  // namespace content
