#pragma once
// The slot through which particle systems hand their particles to whoever draws them.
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

}  // namespace rw
