/*
 * Submits one billboard per particle on each LateUpdate, bringing positions simulated in local
 * space into world space first.
 */
#include "game/look/ParticleBillboards.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Billboards.h"

void ParticleBillboards::LateUpdate() {
  auto* ps = Object().GetComponent<rw::ParticleSystem>();
  if (!ps || ps->ParticleCount() == 0) return;
  const bool local = ps->Space == rw::SimulationSpace::Local;
  const glm::mat4 toWorld = GetTransform().WorldMatrix();
  const auto& pos = ps->Positions();
  const auto& col = ps->Colors();
  const auto& size = ps->Sizes();
  for (size_t i = 0; i < pos.size(); ++i) {
    rw::Billboard b;
    // The w of 1 lets the matrix's translation apply; only the position is transformed, so the
    // object's scale leaves Size unchanged.
    b.Position = local ? glm::vec3(toWorld * glm::vec4(pos[i], 1)) : pos[i];
    b.Size = size[i];
    b.Color = col[i];
    rw::Billboards::Submit(b);
  }
}
