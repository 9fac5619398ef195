#pragma once
// On a rug: once the rug has landed and unrolled (Delay seconds after it starts), lays
// out the loose debris its set-up lists, spread over the rug away from its edges and never
// two pieces on one spot, and the fringe handles along both short ends, one every
// HandleSpacing metres (at least three). Where things go is decided here from the seed, so
// a rug always looks the same; what a piece or a handle is made of is the builder's
// (MakeDebris, MakeHandle), which the rug's set-up fills. Without them nothing is laid.
// Rug templates never start, so only the copy in the cleaning scene lays anything out.

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "game/session/RugLook.h"

namespace rw {
class SceneObject;
}

class SceneLife : public rw::Component {
  RW_COMPONENT(SceneLife)
 public:
  // Seconds after the rug wakes until debris and handles are laid out (landing and unroll).
  static constexpr float Delay = 4.4f;
  // A fringe handle every this many metres across the rug's short ends.
  static constexpr float HandleSpacing = 0.16f;

  std::vector<RugDebris> Debris;
  float Width = 1, Length = 1;  // metres
  uint32_t Seed = 1;

  // Piece number `n` of `kind` at `at` (world), under `parent`; it may draw its looks from
  // `random`, which the placement shares.
  std::function<void(rw::SceneObject& parent, const RugDebris& kind, glm::vec3 at, std::mt19937& random, int n)>
      MakeDebris;
  // Handle number `n` at `at` (world), lying out along `outward` (-1 or 1 along z).
  std::function<void(rw::SceneObject& parent, glm::vec3 at, float outward, int n)> MakeHandle;

  void Start() override;
  // Lays everything out now; Start calls it after Delay.
  void LayOut();
};
