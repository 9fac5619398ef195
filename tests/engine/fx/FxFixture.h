#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

namespace rwtest {

struct FxWorld {
  rw::World World;
  static constexpr float Dt = 1.0f / 60.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World.Tick(Dt);
  }
  // A system that emits nothing by itself, for tests that emit by hand.
  rw::ParticleSystem* Quiet(const char* name = "Effect") {
    auto* ps = World.CreateObject(name)->AddComponent<rw::ParticleSystem>();
    ps->RateOverTime = 0;
    ps->Seed = 7;
    return ps;
  }
};

}  // namespace rwtest
