// What the floor water costs a frame of the cleaning room on this machine: the room's
// view (boards, a rug-sized block, the key light) drawn headless with a settled pool of
// N particles around the block, against the same frame dry (the solver disabled, as the
// room leaves it once the pool has soaked away), measured in the same run.
//
//   bench_floor_water [benchmark flags]
// Prints, per picture size and particle count, the wet and dry frame times and their
// ratio. On a software renderer the surface is most of the difference.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/fluid/Compute.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/fluid/FloorWater.h"
#include "game/fluid/Solver.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

struct Room {
  rw::World World;
  Solver* Water = nullptr;
  bool Ready = false;

  Room(int width, int height, int particles) {
    rw::Screen::SetSize(width, height);
    if (!rw::Renderer::StartHeadless(World, width, height)) return;
    World.CreateObject("Floor", nullptr, [](rw::SceneObject& o) {
      o.GetTransform().LocalScale = {6.5f, 1, 9.2f};
      o.AddComponent<rw::MeshRenderer>(rw::MeshBuilder::MakePlane(), rw::Material::MakeLit({0.85f, 0.62f, 0.38f, 1}));
    });
    World.CreateObject("Rug", nullptr, [](rw::SceneObject& o) {
      o.GetTransform().LocalPosition = {0, 0.012f, 0};
      o.GetTransform().LocalScale = {2.4f, 0.02f, 1.6f};
      o.AddComponent<rw::MeshRenderer>(rw::MeshBuilder::MakeCube(), rw::Material::MakeLit({0.6f, 0.15f, 0.1f, 1}));
    });
    World.CreateObject("Sun", nullptr, [](rw::SceneObject& o) {
      o.GetTransform().SetEulerAngles({58, 28, 0});
      o.AddComponent<rw::Light>();
    });
    World.CreateObject("Camera", nullptr, [](rw::SceneObject& o) {
      o.SetTag("MainCamera");
      o.GetTransform().LocalPosition = {0, 3.7f, -2.5f};
      o.GetTransform().LookAt({0, 0, 0.25f});
      o.AddComponent<rw::Camera>()->FieldOfView = 50;
    });
    World.CreateObject("FloorWater", nullptr, [&](rw::SceneObject& o) {
      FloorWater settings;
      settings.Capacity = particles;
      Water = rw::CreateObject("Water", &o)->AddComponent<Solver>();
      settings.Configure(*Water);
      Water->keepOut = true;
      Water->keepOutMin = {-1.2f, -1, -0.8f};
      Water->keepOutMax = {1.2f, 0.08f, 0.8f};
    });
    World.Tick(Dt);
    // Round the block as the pipe leaves it, then settled.
    for (int k = 0; Water->ActiveCount() < particles; ++k) {
      const float t = static_cast<float>(k % 40) / 40.0f;
      const glm::vec3 at = k % 2 ? glm::vec3(-2.4f * t + 1.2f, 0.1f, (k / 40) % 2 ? 0.95f : -0.95f)
                                 : glm::vec3((k / 40) % 2 ? 1.35f : -1.35f, 0.1f, 1.6f * t - 0.8f);
      Water->Pour(at, {0, -0.2f, 0}, 4);
      if (k % 4 == 3) World.Tick(Dt);
    }
    for (int i = 0; i < 120; ++i) World.Tick(Dt);
    Ready = true;
  }
  ~Room() { rw::Renderer::Stop(); }
};

void BM_RoomFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
  const int particles = static_cast<int>(state.range(1));
  const bool wet = state.range(2) != 0;
  Room room(width, height, particles);
  if (!room.Ready) {
    state.SkipWithError("no headless GL here");
    return;
  }
  room.Water->Object().SetActive(wet);
  for (auto _ : state) {
    room.World.Tick(Dt);
    rw::Renderer::Finish();
  }
  state.counters["particles"] = wet ? room.Water->ActiveCount() : 0;
}

class Collect : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) Ms[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> Ms;
};

}  // namespace

BENCHMARK(BM_RoomFrame)
    ->ArgsProduct({{640, 1280}, {1024, 2048, 3072}, {0, 1}})
    ->ArgNames({"w", "n", "wet"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.5);

int main(int argc, char** argv) {
  rw::Log::SetPrintLevel(rw::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  Collect reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nwet frame against the same frame dry (same run):\n");
  for (int w : {640, 1280})
    for (int n : {1024, 2048, 3072}) {
      const std::string base = "BM_RoomFrame/w:" + std::to_string(w) + "/n:" + std::to_string(n) + "/wet:";
      auto dry = reporter.Ms.find(base + "0/min_time:1.500/real_time");
      auto wet = reporter.Ms.find(base + "1/min_time:1.500/real_time");
      if (dry == reporter.Ms.end() || wet == reporter.Ms.end()) continue;
      std::printf("  %4dx%-4d n=%-5d dry %7.2f ms, wet %7.2f ms, +%6.2f ms, wet/dry %.2f\n", w, w * 9 / 16, n,
                  dry->second, wet->second, wet->second - dry->second, wet->second / dry->second);
    }
  benchmark::Shutdown();
  return 0;
}
