#pragma once
// The game's particle looks, set on a ParticleSystem when a template is assembled:
// water stream and splash, chemical spray mist, dust puffs and the dust hanging over a
// dirty rug, the dust cloud of the rug's landing, foam bubbles, and the sparkle of a
// finished tool. Colours follow art.md (warm, soft; gold for rewards). The spray and the
// stream collide with the scene so foam and fades can count their hits.

#include <glm/vec4.hpp>

#include "engine/fx/ParticleSystem.h"

namespace content::effects {

void WaterStream(rw::ParticleSystem& ps);
void WaterSplash(rw::ParticleSystem& ps);
// `tint`: the chemical's colour (soap blue, stain remover pink, ...).
void SprayMist(rw::ParticleSystem& ps, const glm::vec4& tint);
// One squeeze of a trigger: the same mist in a single puff that plays out by itself.
void SprayBurstMist(rw::ParticleSystem& ps, const glm::vec4& tint);
void DustPuff(rw::ParticleSystem& ps);
// Over a rug of `width` x `length` metres.
void DustHanging(rw::ParticleSystem& ps, float width, float length);
void LandingDust(rw::ParticleSystem& ps);
void FoamBubbles(rw::ParticleSystem& ps);
void Sparkle(rw::ParticleSystem& ps);
void BroomGrit(rw::ParticleSystem& ps);

}  // namespace content::effects
