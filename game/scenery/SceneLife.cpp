/*
 * Waits for the delay, then places debris and fringe handles under the rug object, leaving the
 * building of each to the two callbacks. All random draws come from one seeded generator in a
 * fixed order.
 */
#include "game/scenery/SceneLife.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/World.h"

void SceneLife::Start() {
  Invoke("LayOut", Delay, [this] { LayOut(); });
}

void SceneLife::LayOut() {
  rw::SceneObject& rug = Object();
  const glm::vec3 centre = rug.GetTransform().Position();
  // MakeDebris draws from this generator as well, so a change in how many numbers it takes shifts
  // the pieces placed after it.
  std::mt19937 random(Seed);
  rw::SceneObject* debrisRoot = rw::CreateObject("Debris", &rug);
  // Spread over the rug, away from its edges, never two pieces on one spot.
  std::uniform_real_distribution<float> u(0.12f, 0.88f);
  std::vector<glm::vec2> taken;
  int n = 0;
  for (const RugDebris& d : Debris)
    for (int i = 0; i < d.Count; ++i) {
      glm::vec2 p{};
      // Up to twelve tries for a spot at least 0.25 m from the others; the last try is kept
      // regardless, so every listed piece is laid.
      for (int attempt = 0; attempt < 12; ++attempt) {
        p = {(u(random) - 0.5f) * Width, (u(random) - 0.5f) * Length};
        if (std::none_of(taken.begin(), taken.end(), [&](glm::vec2 q) { return glm::length(p - q) < 0.25f; })) break;
      }
      taken.push_back(p);
      if (MakeDebris) MakeDebris(*debrisRoot, d, centre + glm::vec3(p.x, 0.012f, p.y), random, n);
      ++n;
    }
  rw::SceneObject* handles = rw::CreateObject("Handles", &rug);
  // A width of 1 m gives 6.25, rounded to 6 handles.
  const int across = std::max(3, static_cast<int>(std::lround(Width / HandleSpacing)));
  n = 0;
  for (float end : {-1.0f, 1.0f})
    for (int i = 0; i < across; ++i) {
      // Handles sit at the middle of equal slots over 92% of the width: with 6 on 1 m, x runs from
      // -0.383 to 0.383.
      const float x = ((i + 0.5f) / across - 0.5f) * Width * 0.92f;
      if (MakeHandle) MakeHandle(*handles, {centre.x + x, 0.0f, centre.z + end * (Length / 2 + 0.01f)}, end, n);
      ++n;
    }
}
