#pragma once
// The slots through which particle systems and deformed meshes reach whoever draws them.
// Particle systems:
// Every active system with particles calls the sink once per frame in its LateUpdate,
// after it simulated and after animators and tweens moved its object. The effects
// service draws nothing itself; the game installs a sink that feeds the renderer.

#include <functional>

namespace rw {

class ParticleSystem;
using ParticleDrawSink = std::function<void(const ParticleSystem&)>;

// For the current World; an empty function clears the slot.
void SetParticleDrawSink(ParticleDrawSink sink);
const ParticleDrawSink& GetParticleDrawSink();

// Likewise for deformed meshes: called whenever a DeformedMesh's vertices changed, so
// the drawing side can copy them into the mesh it draws.
class DeformedMesh;
using DeformedMeshSink = std::function<void(const DeformedMesh&)>;
void SetDeformedMeshSink(DeformedMeshSink sink);
const DeformedMeshSink& GetDeformedMeshSink();

}  // namespace rw
