/*
 * Presets that write the settings of particle effects such as water, mist, dust, foam and sparkles
 * into a system the caller supplies. A preset sets just the fields that shape its effect, so the
 * rest keep their earlier values and a freshly made system gives the intended look. Three helpers
 * cover the shared parts: two fades and the one-burst setup. That setup resets the emission rate,
 * so a preset wanting a rate as well must set it afterwards.
 */
#include "content/fx/EffectPresets.h"

namespace content::effects {
namespace {
using rw::AnimationCurve;
using rw::ColorGradient;
using rw::EmitShape;

// Fades a colour in quickly and out slowly: smoke and mist.
ColorGradient SoftFade(float peakAlpha) {
  // Alpha climbs to its peak at 15 percent of a particle's life and then falls to zero. The keys
  // are white, which leaves the hue to StartColor.
  return {{{0, glm::vec4(1, 1, 1, 0)}, {0.15f, glm::vec4(1, 1, 1, peakAlpha)}, {1, glm::vec4(1, 1, 1, 0)}}};
}
// Full strength until 70 percent of the lifetime, then a fade to nothing.
ColorGradient FadeOut() { return {{{0, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}}}; }

// With looping off and the rate at zero, the burst at time 0 is the whole effect.
void OneShot(rw::ParticleSystem& ps, float duration, int burst) {
  ps.Looping = false;
  ps.Duration = duration;
  ps.RateOverTime = 0;
  ps.Bursts = {{0, burst, 1, 0}};
}
}  // namespace

void WaterStream(rw::ParticleSystem& ps) {
  ps.Shape = EmitShape::Cone;
  ps.ShapeAngle = 6;
  ps.ShapeRadius = 0.02f;
  ps.StartSpeed = {7, 9};
  ps.StartSize = {0.04f, 0.07f};
  ps.StartLifetime = {0.6f, 0.8f};
  // At 220 a second and at most 0.8 seconds of life, about 176 drops are alive at once, well below
  // the cap of 400.
  ps.RateOverTime = 220;
  ps.GravityModifier = 1;
  ps.StartColor = {0.75f, 0.88f, 1.0f, 0.8f};
  ps.ColorOverLifetime = FadeOut();
  ps.Collision = true;
  ps.Bounce = 0.1f;
  ps.Dampen = 0.6f;
  ps.LifetimeLoss = 0.6f;
  ps.MaxParticles = 400;
}

void WaterSplash(rw::ParticleSystem& ps) {
  OneShot(ps, 0.4f, 30);
  ps.Shape = EmitShape::Hemisphere;
  ps.ShapeRadius = 0.05f;
  ps.StartSpeed = {1.5f, 3};
  ps.StartSize = {0.03f, 0.06f};
  ps.StartLifetime = {0.3f, 0.5f};
  ps.GravityModifier = 1.2f;
  ps.StartColor = {0.85f, 0.93f, 1.0f, 0.9f};
  ps.ColorOverLifetime = FadeOut();
}

void SprayMist(rw::ParticleSystem& ps, const glm::vec4& tint) {
  ps.Shape = EmitShape::Cone;
  ps.ShapeAngle = 18;
  ps.ShapeRadius = 0.01f;
  ps.StartSpeed = {2.5f, 3.5f};
  ps.StartSize = {0.05f, 0.12f};
  ps.StartLifetime = {0.4f, 0.7f};
  ps.RateOverTime = 120;
  ps.Drag = 1.5f;
  ps.StartColor = tint;
  ps.ColorOverLifetime = SoftFade(0.8f);
  // Droplets swell to 2.5 times their size as they slow down, so one of 0.12 ends at 0.3.
  ps.SizeOverLifetime = AnimationCurve::Line(0, 1, 1, 2.5f, rw::Ease::OutQuad);
  ps.Collision = true;
  ps.Bounce = 0;
  ps.LifetimeLoss = 1;  // a drop that lands is spent
  ps.MaxParticles = 300;
}

void SprayBurstMist(rw::ParticleSystem& ps, const glm::vec4& tint) {
  SprayMist(ps, tint);
  // Has to follow SprayMist, whose continuous rate it clears. The 90 a second set next adds about
  // 22 particles over the quarter second to the burst of 45.
  OneShot(ps, 0.25f, 45);
  ps.RateOverTime = 90;  // a short tail after the first puff, within the duration
  ps.PlayOnAwake = true;
}

void DustPuff(rw::ParticleSystem& ps) {
  OneShot(ps, 0.3f, 25);
  ps.Shape = EmitShape::Sphere;
  ps.ShapeRadius = 0.1f;
  ps.StartSpeed = {0.4f, 1.2f};
  ps.StartSize = {0.15f, 0.35f};
  ps.StartLifetime = {0.8f, 1.4f};
  ps.GravityModifier = -0.05f;  // dust drifts up a little
  ps.Drag = 1.2f;
  ps.StartColor = {0.62f, 0.57f, 0.5f, 1};
  ps.ColorOverLifetime = SoftFade(0.55f);
  ps.SizeOverLifetime = AnimationCurve::Line(0, 1, 1, 2.0f, rw::Ease::OutCubic);
}

void DustHanging(rw::ParticleSystem& ps, float width, float length) {
  ps.Looping = true;
  ps.Shape = EmitShape::Box;
  ps.BoxSize = {width, 0.3f, length};
  ps.StartSpeed = {0.05f, 0.15f};
  ps.StartSize = {0.2f, 0.4f};
  ps.StartLifetime = {3, 5};
  // The rate follows the floor area to keep the density even: 4 by 3 gives 24 a second and, at
  // about 4 seconds of life, some 96 motes in the air. No cap is set here, so the system's own
  // limit bounds large areas.
  ps.RateOverTime = 2.0f * width * length;
  ps.Drag = 0.2f;
  ps.StartColor = {0.7f, 0.66f, 0.6f, 1};
  ps.ColorOverLifetime = SoftFade(0.2f);
}

void LandingDust(rw::ParticleSystem& ps) {
  OneShot(ps, 0.5f, 60);
  ps.Shape = EmitShape::Hemisphere;
  // The wide radius spreads the dust around whatever lands instead of puffing from one point.
  ps.ShapeRadius = 1.2f;
  ps.StartSpeed = {1.5f, 3};
  ps.StartSize = {0.2f, 0.5f};
  ps.StartLifetime = {1, 1.6f};
  ps.Drag = 2;
  ps.StartColor = {0.8f, 0.74f, 0.62f, 1};
  ps.ColorOverLifetime = SoftFade(0.5f);
  ps.SizeOverLifetime = AnimationCurve::Line(0, 0.6f, 1, 1.8f, rw::Ease::OutQuad);
}

void FoamBubbles(rw::ParticleSystem& ps) {
  ps.Shape = EmitShape::Sphere;
  ps.ShapeRadius = 0.15f;
  ps.StartSpeed = {0.2f, 0.5f};
  ps.StartSize = {0.03f, 0.09f};
  ps.StartLifetime = {0.8f, 1.5f};
  ps.RateOverTime = 40;
  // Negative gravity lets the bubbles rise, while drag keeps them slow.
  ps.GravityModifier = -0.1f;
  ps.Drag = 1;
  ps.StartColor = {1, 1, 1, 0.9f};
  ps.ColorOverLifetime = FadeOut();
}

void Sparkle(rw::ParticleSystem& ps) {
  OneShot(ps, 0.3f, 24);
  ps.Shape = EmitShape::Sphere;
  ps.ShapeRadius = 0.1f;
  ps.StartSpeed = {1, 2.5f};
  ps.StartSize = {0.08f, 0.16f};
  ps.StartLifetime = {0.5f, 0.8f};
  ps.Drag = 2;
  ps.StartColor = {1, 0.85f, 0.3f, 1};
  // Fades from birth, unlike FadeOut, while the size shrinks to a fifth, so the sparks dwindle as
  // they dim.
  ps.ColorOverLifetime = {{{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}}};
  ps.SizeOverLifetime = AnimationCurve::Line(0, 1, 1, 0.2f);
}

// Grit and hair flicked up by a broom's bristles: a few dark specks that fall straight back.
void BroomGrit(rw::ParticleSystem& ps) {
  ps.Shape = EmitShape::Box;
  // A long, thin strip, so the specks leave along the bristle line and not from a point.
  ps.BoxSize = {0.5f, 0.02f, 0.06f};
  ps.StartSpeed = {0.3f, 0.9f};
  ps.StartSize = {0.015f, 0.035f};
  ps.StartLifetime = {0.3f, 0.6f};
  ps.RateOverTime = 30;
  ps.GravityModifier = 1;
  ps.StartColor = {0.42f, 0.34f, 0.26f, 1};
  ps.ColorOverLifetime = FadeOut();
}

}  // namespace content::effects
