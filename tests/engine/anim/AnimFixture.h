#pragma once
#include <functional>

#include "engine/core/World.h"

namespace rwtest {

// A component whose Update runs a test's code (to act from inside a frame).
struct Scripted : rw::Component {
  RW_COMPONENT(Scripted)
  std::function<void(Scripted&)> OnUpdate;
  void Update() override {
    if (OnUpdate) OnUpdate(*this);
  }
};

struct AnimWorld {
  rw::World World;
  static constexpr float Dt = 1.0f / 60.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World.Tick(Dt);
  }
};

}  // namespace rwtest
