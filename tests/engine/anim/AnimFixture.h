#pragma once
#include <functional>

#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"

namespace rwtest {

// A component whose Update runs a test's code (to act from inside a frame).
struct Scripted : rw::Component {
  RW_COMPONENT(Scripted)
  std::function<void(Scripted&)> OnUpdate;
  void Update() override {
    if (OnUpdate) OnUpdate(*this);
  }
};

struct AnimWorld : FrameDriver<AnimWorld, false> {
  rw::World World;
};

}  // namespace rwtest
