/*
 * Installs a sink that turns a particle system's positions, sizes and colours into one batch of
 * billboards and submits it.
 */
#include "content/fx/ParticleDrawing.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleDrawing.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Billboards.h"
#include "engine/render/Renderer.h"

namespace content {

void InstallParticleDrawing() {
  rw::SetParticleDrawSink([](const rw::ParticleSystem& ps) {
    // Without a renderer nobody would ever take the billboards off the list.
    if (!rw::Renderer::IsReady()) return;
    // Positions in Local space still need the system's transform; others are passed on unchanged.
    const bool local = ps.Space == rw::SimulationSpace::Local;
    const rw::Transform& t = ps.GetTransform();
    // Kept between calls to reuse its memory; the resize drops entries left by a larger system.
    thread_local std::vector<rw::Billboard> batch;
    batch.resize(static_cast<size_t>(ps.ParticleCount()));
    for (size_t i = 0; i < batch.size(); ++i) {
      const glm::vec3 p = ps.Positions()[i];
      batch[i] = {local ? t.TransformPoint(p) : p, ps.Sizes()[i], ps.Colors()[i]};
    }
    rw::Billboards::Submit(batch.data(), batch.size());
  });
}

}  // namespace content
