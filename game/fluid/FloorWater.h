#pragma once
// Water on the floor boards of the cleaning room: while a water tool (the water pipe or
// the jet spray, told apart by the session's current tool kind) is working, rinse water
// runs off the rug's nearest edge and pools on the boards around it; a squeegee in hand
// pushes it with the pointer (the solver's `Wiper`); the pool soaks away a while after
// the water stops. The rug is a block the water flows around, the room's walls hold it.
//
// The solver and its surface cost frame time (the surface is the dearer part on a
// software renderer), so the solver exists only from the first pour and is disabled,
// its buffers released, once the pool has drained. A headless dump shows it as
// "floorWater".
// Needs: the session's GameManager (current tool) and the rug's CarpetHandler with its
// solid box; without a rug the water keeps to the walls only.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Solver;

class FloorWater : public rw::Component {
  RW_COMPONENT(FloorWater)
 public:
  // Particles at most (the solver's buffers); see docs/fluid.md for the frame cost.
  int Capacity = 2048;
  // Smoothing radius of the water, metres; the particles sit about half of it apart.
  float Radius = 0.1f;
  // Particles a second while a water tool works.
  float PourRate = 600;
  // How fast the water leaves the rug's edge, metres a second.
  float RunOffSpeed = 0.6f;
  // Seconds without pouring before the pool starts to soak away, and the seconds a full
  // pool then takes to go.
  float DrainDelay = 2.0f;
  float DrainTime = 10.0f;
  // The floor the water may cover (the boards in front of the back wall).
  glm::vec3 FloorMin{-3.2f, 0, -5.9f};
  glm::vec3 FloorMax{3.2f, 1.5f, 3.3f};

  rw::Handle<Solver> Water;  // from the first pour on

  // Is a water tool working this frame; is a squeegee in hand.
  static bool WaterToolWorking(glm::vec3* where = nullptr);
  static bool SqueegeeInHand();

  // The solver's numbers for this room (capacity, scale, walls, water, looks).
  void Configure(Solver& s) const;

  int Particles() const;
  bool Running() const;
  bool Pouring() const { return Pouring_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Solver* MakeSolver();
  void FollowRug(Solver& s);
  // Where water poured at `tool` (x, z) reaches the floor and which way it runs.
  void RunOff(const glm::vec3& tool, glm::vec3& at, glm::vec3& direction);

  bool Pouring_ = false;
  float Owed_ = 0;       // particles due but not yet poured
  float SincePour_ = 0;  // seconds
  float Drained_ = 0;    // fraction of a particle carried over
  unsigned Jitter_ = 1;
  bool HasRug_ = false;
  glm::vec3 RugMin_{0}, RugMax_{0};
};
