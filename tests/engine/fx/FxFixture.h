#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/FrameDriver.h"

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
  // A quiet system 1 m up whose particles fall from a point and collide, for tests of
  // what they land on.
  rw::ParticleSystem* Dropper(const char* name) {
    rw::ParticleSystem* ps = Quiet(name);
    ps->Object().GetTransform().LocalPosition = {0, 1, 0};
    ps->Shape = rw::EmitShape::Point;
    ps->StartSpeed = 0;
    ps->StartSize = 0.1f;
    ps->StartLifetime = 5;
    ps->GravityModifier = 1;
    ps->Collision = true;
    return ps;
  }
};

}  // namespace rwtest
