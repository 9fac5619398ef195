#pragma once
// One instance of a service type per World, made on first use and gone with the World.
// The instance's Tick() runs in the chosen frame phase of every frame of that World.
// Services use it for their per-frame work (audio clocks, animators, tweens) without
// the core having to know them. Components never hold the service past their World:
// they ask for it again, and keep Handles, not pointers, inside it.

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace rw {

template <typename T>
T& WorldService(World& world, World::Phase phase) {
  struct Entry {
    World* Owner;
    std::weak_ptr<T> Instance;
  };
  static std::vector<Entry> entries;
  // The hook holds the only strong reference, so a dead World leaves an expired entry,
  // and a new World at the same address never finds the old service.
  std::erase_if(entries, [](const Entry& e) { return e.Instance.expired(); });
  for (auto& e : entries)
    if (e.Owner == &world)
      if (auto p = e.Instance.lock()) return *p;
  auto p = std::make_shared<T>();
  world.AddPhaseHook(phase, [p] { p->Tick(); });
  entries.push_back({&world, p});
  return *p;
}

}  // namespace rw
