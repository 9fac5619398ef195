#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"
#include "engine/fx/ParticleSystem.h"

namespace rwtest {

struct FxWorld : FrameDriver<FxWorld, false> {
  rw::World World;
  // A system that emits nothing by itself, for tests that emit by hand.
  rw::ParticleSystem* Quiet(const char* name = "Effect") {
    auto* ps = World.CreateObject(name)->AddComponent<rw::ParticleSystem>();
    ps->RateOverTime = 0;
    ps->Seed = 7;
    return ps;
  }
};

}  // namespace rwtest
