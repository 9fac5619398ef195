/*
 * Simulates a particle system on the CPU and reports its particles and collisions. Update calls
 * Simulate, which first moves, collides and ages the living particles, then emits new ones, and
 * last delivers collision messages; LateUpdate hands the result to the draw sink. Particles live
 * in parallel arrays in S_, where one index means the same particle in each, so Spawn, Kill and
 * Clear must touch them all. Emitting says that new particles are being made, while Playing lasts
 * until the remaining ones have died.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleCollision.h"
#include "engine/fx/ParticleDrawing.h"

namespace rw {
namespace {
constexpr float Gravity = 9.81f;
constexpr float AgeSlack = 1e-5f;   // summed frame times miss round lifetimes by millionths
constexpr float EmitSlack = 1e-3f;  // and a rate times frame time misses whole particles
constexpr float Pi = std::numbers::pi_v<float>;
std::atomic<uint32_t> NextSeed{0x2545F491u};
}  // namespace

// Keys must be in ascending order of time. With keys at 0 and 0.5, t = 0.25 gives the even mix of
// both colours; outside the keys the nearest end colour holds. Two keys at one time make a hard
// step.
glm::vec4 ColorGradient::Evaluate(float t) const {
  if (Keys.empty()) return glm::vec4(1);
  if (t <= Keys.front().first) return Keys.front().second;
  for (size_t i = 1; i < Keys.size(); ++i)
    if (t <= Keys[i].first) {
      const auto& [t0, c0] = Keys[i - 1];
      const auto& [t1, c1] = Keys[i];
      float span = t1 - t0;
      return span > 0 ? c0 + (c1 - c0) * ((t - t0) / span) : c1;
    }
  return Keys.back().second;
}

float ParticleSystem::Random01() {
  // A state of 0 means not seeded yet. The shifts below never turn a nonzero state into 0, so
  // seeding happens once, and a nonzero Seed repeats the same sequence.
  if (S_.Rng == 0) S_.Rng = Seed ? Seed : (NextSeed += 0x9E3779B9u);
  uint32_t& x = S_.Rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
  return static_cast<float>(x >> 8) / 16777216.0f;
}

float ParticleSystem::Pick(const Range& r) { return r.Min + (r.Max - r.Min) * Random01(); }

// After Pause this resumes with cycle time and debt intact. After Stop it starts a new cycle,
// while particles still alive carry on.
void ParticleSystem::Play() {
  S_.Paused = false;
  if (S_.Emitting) return;  // already running: keeps going
  S_.Playing = true;
  S_.Emitting = true;
  S_.Time = 0;
  S_.EmitDebt = 0;
}

// Without `clear` the living particles finish their lives and Playing stays true until then.
// Emitting has to be off before Clear, which ends Playing only when nothing is being emitted.
void ParticleSystem::Stop(bool clear) {
  S_.Emitting = false;
  S_.Paused = false;
  if (clear) Clear();
  if (S_.Positions.empty()) S_.Playing = false;
}

void ParticleSystem::Clear() {
  S_.Positions.clear();
  S_.Velocities.clear();
  S_.Colors.clear();
  S_.BaseColors.clear();
  S_.Sizes.clear();
  S_.BaseSizes.clear();
  S_.Ages.clear();
  S_.Lifetimes.clear();
  if (!S_.Emitting) S_.Playing = false;
}

void ParticleSystem::Pause() {
  if (S_.Playing) S_.Paused = true;
}

void ParticleSystem::Emit(int count) {
  if (count > 0 && !S_.Playing) S_.Playing = true;  // lives until these particles die
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
  if (!PlayOnAwake) return;
  // Play returns early on a system that is still emitting, so stopping first guarantees a fresh
  // cycle.
  Stop(true);
  Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  float dt = UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  Simulate(dt);
}

void ParticleSystem::LateUpdate() {
  if (S_.Positions.empty()) return;
  if (const ParticleDrawSink& sink = GetParticleDrawSink()) sink(*this);
}

void ParticleSystem::Spawn() {
  // At the limit new particles are dropped, not queued.
  if (static_cast<int>(S_.Positions.size()) >= MaxParticles) return;
  glm::vec3 pos(0), dir(0, 0, 1);
  switch (Shape) {
    case EmitShape::Point: break;
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
      // Uniform z with a uniform angle spreads directions evenly over the sphere; the cube root
      // below does the same for positions through its volume, which would otherwise crowd at the
      // centre.
      float z = 2 * Random01() - 1, a = 2 * Pi * Random01();
      float r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {r * std::cos(a), r * std::sin(a), Shape == EmitShape::Hemisphere ? std::fabs(z) : z};
      pos = dir * ShapeRadius * std::cbrt(Random01());
      break;
    }
    case EmitShape::Cone: {
      float a = 2 * Pi * Random01();
      // The square root spreads positions evenly over the base disc. The same value sets the tilt,
      // so particles at the rim lean out by the full ShapeAngle and those in the middle go
      // straight along +z.
      float spread = std::sqrt(Random01());
      float tilt = glm::radians(ShapeAngle) * spread;
      dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
      pos = glm::vec3(std::cos(a), std::sin(a), 0) * ShapeRadius * spread;
      break;
    }
    case EmitShape::Box: pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * BoxSize; break;
  }
  glm::vec3 vel = dir * Pick(StartSpeed);
  // World-space particles are placed once here and no longer follow the object; local ones stay in
  // its space.
  if (Space == SimulationSpace::World) {
    const Transform& t = GetTransform();
    pos = t.TransformPoint(pos);
    vel = t.TransformDirection(vel);
  }
  glm::vec4 color = StartColor;
  // A negative red in StartColorB means there is no second colour to mix in.
  if (StartColorB.r >= 0) color = StartColor + (StartColorB - StartColor) * Random01();
  float size = Pick(StartSize);
  S_.Positions.push_back(pos);
  S_.Velocities.push_back(vel);
  S_.BaseColors.push_back(color);
  S_.Colors.push_back(color * (ColorOverLifetime.Empty() ? glm::vec4(1) : ColorOverLifetime.Evaluate(0)));
  S_.BaseSizes.push_back(size);
  S_.Sizes.push_back(size * (SizeOverLifetime.Empty() ? 1.0f : SizeOverLifetime.Evaluate(0)));
  S_.Ages.push_back(0);
  // The lower bound keeps the division of age by lifetime in Simulate from meeting zero.
  S_.Lifetimes.push_back(std::max(1e-4f, Pick(StartLifetime)));
}

// Fills the gap with the last particle, which is cheap but changes the order; the caller must look
// at index i again.
void ParticleSystem::Kill(size_t i) {
  auto take = [i](auto& v) {
    v[i] = v.back();
    v.pop_back();
  };
  take(S_.Positions);
  take(S_.Velocities);
  take(S_.Colors);
  take(S_.BaseColors);
  take(S_.Sizes);
  take(S_.BaseSizes);
  take(S_.Ages);
  take(S_.Lifetimes);
}

void ParticleSystem::EmitBetween(float from, float to) {
  // Bursts whose time falls in [from, to) of the current cycle.
  for (const ParticleBurst& b : Bursts)
    for (int c = 0; c < std::max(1, b.Cycles); ++c) {
      // Time 0.5, Cycles 3 and Interval 0.2 give bursts at 0.5, 0.7 and 0.9. As the window
      // excludes its end, a burst on the border of two windows plays once.
      float t = b.Time + static_cast<float>(c) * b.Interval;
      if (t >= from && t < to) Emit(b.Count);
    }
}

void ParticleSystem::Simulate(float seconds) {
  // Cleared even when paused or given no time, so events last only until the next call.
  S_.Events.clear();
  if (S_.Paused || seconds <= 0) return;
  const float dt = seconds * SimulationSpeed;

  // Move, age and collide the living particles.
  glm::vec3 gravity(0, -Gravity * GravityModifier, 0);
  const Transform& tr = GetTransform();
  // Local velocities turn with the object, so gravity is turned the opposite way to keep pointing
  // down in the world.
  if (Space == SimulationSpace::Local) gravity = glm::inverse(tr.Rotation()) * gravity;
  ParticleCollisionQuery* query = Collision ? GetParticleCollisionQuery() : nullptr;
  // Nothing in the scene changes while the particles move: one batch of sweeps, closed
  // however the loop ends.
  struct Sweeps {
    ParticleCollisionQuery* Query;
    explicit Sweeps(ParticleCollisionQuery* q) : Query(q) {
      if (Query) Query->BeginSweeps();
    }
    ~Sweeps() {
      if (Query) Query->EndSweeps();
    }
  } sweeps(query && !S_.Positions.empty() ? query : nullptr);
  // Clamped so that strong drag over a long step stops a particle instead of reversing it: Drag 2
  // over 0.6 seconds would give -0.2.
  const float keep = std::max(0.0f, 1 - Drag * dt);
  // The index advances only for survivors, because Kill moves a particle not yet stepped into slot
  // i.
  for (size_t i = 0; i < S_.Positions.size();) {
    S_.Ages[i] += dt;
    if (S_.Ages[i] >= S_.Lifetimes[i] - AgeSlack) {
      Kill(i);
      continue;
    }
    glm::vec3& v = S_.Velocities[i];
    v = (v + gravity * dt) * keep;
    glm::vec3 from = S_.Positions[i];
    glm::vec3 to = from + v * dt;
    if (query && to != from) {
      glm::vec3 wFrom = from, wTo = to;
      if (Space == SimulationSpace::Local) {
        wFrom = tr.TransformPoint(from);
        wTo = tr.TransformPoint(to);
      }
      // Sizes are diameters, and this is still the size from before the step.
      float radius = 0.5f * S_.Sizes[i] * RadiusScale;
      ParticleQueryHit hit;
      if (query->SweepSphere(wFrom, wTo, radius, CollidesWith, hit)) {
        glm::vec3 n = glm::length(hit.Normal) > 0 ? glm::normalize(hit.Normal) : glm::vec3(0, 1, 0);
        glm::vec3 wv = Space == SimulationSpace::Local ? tr.TransformDirection(v) : v;
        // Recorded with the velocity before the bounce, and before the hit can kill the particle.
        S_.Events.push_back({hit.Object, hit.Point, n, wv});
        // The particle stops at the contact point; the rest of this step's motion is dropped.
        glm::vec3 centre = wFrom + (wTo - wFrom) * std::clamp(hit.Fraction, 0.0f, 1.0f);
        // Splits off the part along the normal. Velocity (3, -4, 0) on a floor with Dampen 0.5 and
        // Bounce 0.5 becomes (1.5, 2, 0).
        glm::vec3 vn = glm::dot(wv, n) * n;
        glm::vec3 bounced = (wv - vn) * (1 - Dampen) - vn * Bounce;
        if (Space == SimulationSpace::Local) {
          to = tr.InverseTransformPoint(centre);
          v = glm::inverse(tr.Rotation()) * bounced;
        } else {
          to = centre;
          v = bounced;
        }
        // Takes a share of the current lifetime, so repeated hits compound: with a loss of 0.25, 4
        // seconds become 3, then 2.25.
        S_.Lifetimes[i] -= S_.Lifetimes[i] * std::clamp(LifetimeLoss, 0.0f, 1.0f);
        if (S_.Ages[i] >= S_.Lifetimes[i]) {
          Kill(i);
          continue;
        }
      }
    }
    S_.Positions[i] = to;
    float life = S_.Ages[i] / S_.Lifetimes[i];
    S_.Colors[i] = S_.BaseColors[i] * (ColorOverLifetime.Empty() ? glm::vec4(1) : ColorOverLifetime.Evaluate(life));
    S_.Sizes[i] = S_.BaseSizes[i] * (SizeOverLifetime.Empty() ? 1.0f : SizeOverLifetime.Evaluate(life));
    ++i;
  }

  // Emit: bursts by cycle time, the rate as a running debt so fractions add up.
  if (S_.Emitting) {
    float from = S_.Time;
    float duration = std::max(Duration, 1e-3f);
    // A one-shot system emits only for the part of the step inside its duration: from 0.9 with
    // duration 1, a step of 0.25 counts as 0.1.
    float emitted = Looping ? dt : std::max(0.0f, std::min(dt, duration - from));
    float to = from + emitted;
    if (Looping) {
      // With duration 2, a step of 1 from time 1.5 plays the bursts in [1.5, 2) and then those in
      // [0, 0.5).
      float cycleFrom = std::fmod(from, duration), cycleTo = cycleFrom + emitted;
      // A step spanning more cycles than the system can hold bursts of plays that many and
      // skips the rest: counting the rest down could take forever, or never end once
      // `cycleTo - duration` no longer changes in float.
      for (int cycles = 0; cycleTo > duration && cycles < std::max(1, MaxParticles); ++cycles) {
        EmitBetween(cycleFrom, duration);
        cycleFrom = 0;
        cycleTo -= duration;
      }
      if (cycleTo > duration) cycleTo = std::fmod(cycleTo, duration);
      EmitBetween(cycleFrom, cycleTo);
    } else {
      EmitBetween(from, to);
    }
    // More than the system holds is never owed (and never cast past an int).
    S_.EmitDebt = std::clamp(S_.EmitDebt + RateOverTime * emitted, 0.0f, static_cast<float>(std::max(0, MaxParticles)));
    // A NaN passes through the clamp, and casting it to int would be undefined.
    if (!std::isfinite(S_.EmitDebt)) S_.EmitDebt = 0;
    // A rate of 25 over 0.1 seconds owes 2.5: two particles now, and 0.5 carried to the next step.
    int n = static_cast<int>(S_.EmitDebt + EmitSlack);
    S_.EmitDebt -= static_cast<float>(n);
    // These come after the movement loop, so new particles keep their start position until the
    // next step.
    for (int k = 0; k < n; ++k) Spawn();
    S_.Time += dt;
    if (!Looping && S_.Time >= duration - AgeSlack) S_.Emitting = false;
  } else {
    S_.Time += dt;
  }
  if (!S_.Emitting && S_.Positions.empty()) S_.Playing = false;

  // Kept last because a handler may destroy this system; no member is read afterwards.
  if (!S_.Events.empty() && SendCollisionMessages) Deliver();
}

// Covers the latest Simulate only, with one entry per particle hit, unlike the messages from
// Deliver.
std::vector<ParticleCollisionEvent> ParticleSystem::GetCollisionEvents(const SceneObject* other) const {
  std::vector<ParticleCollisionEvent> out;
  for (auto& e : S_.Events)
    if (e.Other.Get() == other) out.push_back(e);
  return out;
}

void ParticleSystem::Deliver() {
  // One call per object hit in this step, to its components and to ours; the hits
  // themselves are in GetCollisionEvents(). Handlers may destroy anything.
  Handle<SceneObject> self(ObjectPtr());
  const std::vector<ParticleCollisionEvent> events = S_.Events;  // handlers may re-simulate us
  std::vector<Handle<SceneObject>> hitObjects;
  std::vector<const ParticleCollisionEvent*> firstHit;
  for (auto& e : events) {
    if (!e.Other) continue;
    bool seen = false;
    for (auto& h : hitObjects) seen = seen || h.Get() == e.Other.Get();
    if (seen) continue;
    hitObjects.push_back(e.Other);
    // These pointers stay valid because the local copy of the events is never changed.
    firstHit.push_back(&e);
  }
  for (size_t k = 0; k < hitObjects.size(); ++k) {
    const ParticleCollisionEvent& e = *firstHit[k];
    ParticleHit hit{self, e.Intersection, e.Velocity, hitObjects[k], e.Normal};
    auto send = [&](SceneObject* target) {
      if (!target) return;
      // Handlers may add or remove components, so the list is captured as handles first and each
      // one is looked up again just before its call.
      std::vector<Handle<Component>> receivers;
      for (auto& c : target->Components())
        if (c->IsAlive()) receivers.emplace_back(c.get());
      for (auto& h : receivers) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // A standard exception from one handler is logged and the remaining receivers still get
        // the message.
        try {
          c->OnParticleCollision(hit);
        } catch (const std::exception& ex) {
          Log::Error("{}.OnParticleCollision: {}", c->TypeName(), ex.what());
        }
      }
    };
    send(hitObjects[k].Get());
    // A system that hit its own object has already been told by the first send.
    if (self && self.Get() != hitObjects[k].Get()) send(self.Get());
    // Once a handler has destroyed our object, the remaining hits are not delivered.
    if (!self) return;
  }
}

}  // namespace rw
