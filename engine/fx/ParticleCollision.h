#pragma once
// The slot through which particle systems ask the scene's colliders whether a particle's
// path hits something. The physics service fills it for its World; until then (and in a
// World without physics) particles fly through everything and no hits are reported.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Handle.h"

namespace rw {

class SceneObject;

struct ParticleQueryHit {
  Handle<SceneObject> Object;  // the collider's object
  glm::vec3 Point{0};          // where the sphere touches the collider's surface
  glm::vec3 Normal{0, 1, 0};   // the surface normal there, pointing back at the particle
  float Fraction = 0;          // 0..1 along the sweep where the sphere touches
};

class ParticleCollisionQuery {
 public:
  virtual ~ParticleCollisionQuery() = default;
  // Sweeps a sphere of `radius` from `from` to `to` against the colliders on layers in
  // `layerMask`; true with the nearest hit in `hit`. Trigger colliders do not count.
  virtual bool SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                           ParticleQueryHit& hit) = 0;
  // Around one system's sweeps of a step, between which the scene does not change: a query
  // may bring its view of the scene up to date once instead of at every sweep.
  virtual void BeginSweeps() {}
  virtual void EndSweeps() {}
};

// For the current World; nullptr clears the slot.
void SetParticleCollisionQuery(std::shared_ptr<ParticleCollisionQuery> query);
ParticleCollisionQuery* GetParticleCollisionQuery();

}  // namespace rw
