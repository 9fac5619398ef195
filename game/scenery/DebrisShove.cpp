/*
 * Turns each spray hit into a small horizontal step, limited by the spot that TriggerRemove on the
 * same object recorded.
 */
#include "game/scenery/DebrisShove.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "game/scenery/TriggerRemove.h"

void DebrisShove::OnParticleCollision(const rw::ParticleHit& hit) {
  rw::SceneObject* emitter = hit.Other.Get() == ObjectPtr() ? hit.System.Get() : hit.Other.Get();
  if (!emitter || !emitter->CompareTag("RotMachine")) return;
  glm::vec3 push{hit.Velocity.x, 0, hit.Velocity.z};
  // Normalizing a near-zero vector, as from a spray falling straight down, would give no usable
  // direction.
  if (glm::length(push) < 1e-4f) return;
  push = glm::normalize(push) * Step;
  glm::vec3 p = GetTransform().Position() + push;
  // The limit holds only while `moved` is set, since currentPos has no meaning otherwise.
  if (auto* debris = Object().GetComponent<TriggerRemove>(); debris && debris->moved) {
    glm::vec3 d = p - debris->currentPos;
    d.y = 0;
    if (glm::length(d) > Reach)
      p = debris->currentPos + glm::normalize(d) * Reach + glm::vec3(0, p.y - debris->currentPos.y, 0);
  }
  GetTransform().SetPosition(p);
}
