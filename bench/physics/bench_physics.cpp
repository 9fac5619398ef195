// One fixed physics step of the cleaning room: floor, rug, 50 trigger zones over the
// rug and one working tool (kinematic, with a coverage probe that times its contacts),
// as a share of a 1/60 s frame. The pointer ray cast of every frame is measured too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// What the coverage probe does per contact: time the zone.
struct Probe : rw::Component {
  RW_COMPONENT(Probe)
  int Entered = 0;
  float Touched = 0;
  void OnTriggerEnter(const rw::Contact&) override { ++Entered; }
  void OnTriggerStay(const rw::Contact& c) override { Touched += c.StepTime; }
};

struct Room {
  rw::World World;
  rw::PhysicsServer Physics{World};
  rw::SceneObject* Tool = nullptr;
  Probe* ToolProbe = nullptr;

  rw::SceneObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger, const char* tag) {
    return World.CreateObject(name, nullptr, [&](rw::SceneObject& o) {
      o.SetTag(tag);
      o.GetTransform().LocalPosition = pos;
      auto* b = o.AddComponent<rw::BoxCollider>();
      b->Size = size;
      b->IsTrigger = trigger;
    });
  }

  Room() {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, "Floor");
    Box("Rug", {0, 0.025f, 0}, {3, 0.05f, 2}, false, "Dirt");
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 5; ++j)
        Box("Zone" + std::to_string(i * 5 + j), {-1.35f + i * 0.3f, 0.1f, -0.8f + j * 0.4f}, {0.28f, 0.2f, 0.38f}, true,
            "CleaningArea");
    Tool = Box("ToolModel", {0, 0.12f, 0}, {0.3f, 0.1f, 0.2f}, false, "Untagged");
    Tool->AddComponent<rw::Rigidbody>()->IsKinematic = true;
    ToolProbe = Tool->AddComponent<Probe>();
    World.Tick(0);  // starts
  }
};

void FixedStepCleaningRoom(benchmark::State& state) {
  Room room;
  const float dt = room.World.GetClock().FixedDeltaTime;
  float t = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // A zig-zag stroke over the rug, 1.5 m/s.
    t += dt;
    float x = 1.4f * std::sin(t * 1.1f), z = 0.9f * std::sin(t * 3.7f);
    room.Tool->GetTransform().SetPosition({x, 0.12f, z});
    room.Physics.Step(dt);
  }
  benchmark::DoNotOptimize(room.ToolProbe->Touched);
  state.counters["zones_entered"] = room.ToolProbe->Entered;
  // Seconds per step x 60 = the share of a 1/60 s frame one step takes.
  state.counters["pct_of_60hz_frame"] = Seconds(t0) / double(state.iterations()) * 60.0 * 100.0;
}
BENCHMARK(FixedStepCleaningRoom)->Unit(benchmark::kMicrosecond);

void PointerRayCast(benchmark::State& state) {
  Room room;
  room.Physics.Step(room.World.GetClock().FixedDeltaTime);
  float t = 0;
  int hits = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    t += 0.01f;
    rw::RaycastHit hit;
    hits += room.Physics.Raycast({std::sin(t), 5, 0.5f * std::cos(t)}, {0, -1, 0}, hit);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["pct_of_60hz_frame"] = Seconds(t0) / double(state.iterations()) * 60.0 * 100.0;
}
BENCHMARK(PointerRayCast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
