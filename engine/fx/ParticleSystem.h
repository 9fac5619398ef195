#pragma once
// A CPU particle system on a scene object: emission by rate and bursts from a shape,
// lifetime, start speed, size and colour (each a random range), gravity, drag, colour and
// size over the particle's life, and collisions with the scene through the collision
// slot (ParticleCollision.h), reported as OnParticleCollision to the components of the
// object hit and of the system's own object.
//
// Life cycle. Play() starts emitting (again); Stop() stops emitting and lets the living
// particles finish, Stop(true) also clears them; Clear() removes the particles only.
// IsPlaying() holds from Play() until the system stopped emitting (by Stop() or the end of
// a non-looping duration) and its last particle died. Activating the object with
// PlayOnAwake restarts the effect from its beginning; deactivating stops and clears it.
// Simulation runs in the component's Update on scaled time (UnscaledTime for menus);
// LateUpdate hands the particles to the draw sink of ParticleDrawing.h.
//
// Data for drawing (struct of arrays, all ParticleCount() long, index i is one particle):
//   Positions()  glm::vec3  centre; world space, or the object's local space when
//                           Space == SimulationSpace::Local (draw with its world matrix)
//   Colors()     glm::vec4  RGBA 0..1, start colour times colour over life
//   Sizes()      float      diameter in world units, start size times size over life
//   Velocities() glm::vec3  in the same space as the positions
// Order is not stable: a dying particle's slot is taken by the last one.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace rw {

struct Range {
  float Min = 0, Max = 0;
  Range() = default;
  Range(float v) : Min(v), Max(v) {}  // NOLINT: a single value is a range of one
  Range(float lo, float hi) : Min(lo), Max(hi) {}
};

struct ParticleBurst {
  float Time = 0;  // seconds into the cycle
  int Count = 10;
  int Cycles = 1;
  float Interval = 0.01f;
};

// Keys of colour over normalized life (0 birth, 1 death), linear in between.
struct ColorGradient {
  std::vector<std::pair<float, glm::vec4>> Keys;
  bool Empty() const { return Keys.empty(); }
  glm::vec4 Evaluate(float t) const;
};

enum class EmitShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { World, Local };

struct ParticleCollisionEvent {
  Handle<SceneObject> Other;
  glm::vec3 Intersection{0};
  glm::vec3 Normal{0};
  glm::vec3 Velocity{0};  // just before the hit
};

class ParticleSystem : public Component {
  RW_COMPONENT(ParticleSystem)

  // Main
  float Duration = 1;  // one emission cycle
  bool Looping = true;
  bool PlayOnAwake = true;
  Range StartLifetime{1};
  Range StartSpeed{5};
  Range StartSize{0.1f};
  glm::vec4 StartColor{1};
  glm::vec4 StartColorB{-1};  // when set (r >= 0), each particle picks between the two
  float GravityModifier = 0;  // times 9.81 down
  float Drag = 0;             // fraction of speed lost per second
  float SimulationSpeed = 1;
  int MaxParticles = 1000;
  SimulationSpace Space = SimulationSpace::World;
  bool UnscaledTime = false;
  uint32_t Seed = 0;  // 0: a different seed for every system

  // Emission
  float RateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> Bursts;

  // Shape: emits along local +Z (cone, point) or outward (sphere).
  EmitShape Shape = EmitShape::Cone;
  float ShapeAngle = 25;  // cone half-angle, degrees
  float ShapeRadius = 0.1f;
  glm::vec3 BoxSize{1};

  // Over life (empty: constant)
  ColorGradient ColorOverLifetime;
  AnimationCurve SizeOverLifetime;

  // Collision (needs the collision slot)
  bool Collision = false;
  uint32_t CollidesWith = 0xFFFFFFFFu;
  float Bounce = 0.3f;     // share of the speed into the surface kept, reflected
  float Dampen = 0.2f;     // share of the speed along the surface lost
  float LifetimeLoss = 0;  // share of the lifetime lost at each hit (1 kills)
  float RadiusScale = 1;
  bool SendCollisionMessages = true;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  void Pause();
  void Emit(int count);
  bool IsPlaying() const { return S_.Playing && !S_.Paused; }
  bool IsPaused() const { return S_.Paused; }
  bool IsEmitting() const { return S_.Emitting && !S_.Paused; }
  int ParticleCount() const { return static_cast<int>(S_.Positions.size()); }
  float SystemTime() const { return S_.Time; }

  const std::vector<glm::vec3>& Positions() const { return S_.Positions; }
  const std::vector<glm::vec3>& Velocities() const { return S_.Velocities; }
  const std::vector<glm::vec4>& Colors() const { return S_.Colors; }
  const std::vector<float>& Sizes() const { return S_.Sizes; }
  // Hits of the last simulation step (all of them, or those on one object).
  const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return S_.Events; }
  std::vector<ParticleCollisionEvent> GetCollisionEvents(const SceneObject* other) const;

  // Advances by `seconds`; Update calls it with the frame time.
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Hands the particles to the draw sink (ParticleDrawing.h).
  void LateUpdate() override;

 private:
  // Living state; a copy of a template starts without particles.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    std::vector<glm::vec3> Positions, Velocities;
    std::vector<glm::vec4> Colors, BaseColors;
    std::vector<float> Sizes, BaseSizes, Ages, Lifetimes;
    std::vector<ParticleCollisionEvent> Events;
    float Time = 0;
    float EmitDebt = 0;
    uint32_t Rng = 0;
    bool Playing = false, Emitting = false, Paused = false;
  };
  float Random01();
  float Pick(const Range& r);
  void Spawn();
  void EmitBetween(float from, float to);
  void Kill(size_t i);
  void Deliver();

  Runtime S_;
};

}  // namespace rw
