// The shop's navigation: building its mesh (once per visit to the shop) and one crowd
// update of 32 customers walking about, each as a share of a 1/60 s frame (the counter
// pct_of_60hz_frame: CPU seconds per iteration x 60 x 100).
#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <string>

#include "content/shop/ShopFloorPlan.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavService.h"

namespace {
namespace plan = content::shopplan;

void ShareOfFrame(benchmark::State& state, std::clock_t since) {
  const double cpu = double(std::clock() - since) / CLOCKS_PER_SEC / double(state.iterations());
  state.counters["pct_of_60hz_frame"] = cpu * 60.0 * 100.0;
}

struct Shop {
  rw::World World;
  Shop() {
    const rw::NavGeometry g = plan::NavigationGeometry();
    World.CreateObject("Floor", nullptr, [&](rw::SceneObject& o) {
      auto* s = o.AddComponent<rw::NavMeshSurface>();
      s->Vertices = g.Vertices;
      s->Indices = g.Indices;
    });
    for (const plan::Fixture& f : plan::Fixtures())
      World.CreateObject(f.Name, nullptr, [&](rw::SceneObject& o) {
        o.GetTransform().SetPosition(f.Center);
        o.AddComponent<rw::NavMeshObstacle>()->Size = f.Size;
      });
  }
};

void BuildShopNavMesh(benchmark::State& state) {
  Shop shop;
  rw::NavService& nav = rw::NavService::Of(shop.World);
  const std::clock_t t0 = std::clock();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Rebuild());
  ShareOfFrame(state, t0);
}
BENCHMARK(BuildShopNavMesh)->Unit(benchmark::kMicrosecond);

void CrowdUpdate32Agents(benchmark::State& state) {
  Shop shop;
  rw::NavService& nav = rw::NavService::Of(shop.World);
  nav.Rebuild();
  std::mt19937 rng(3);
  std::vector<rw::NavMeshAgent*> agents;
  for (int i = 0; i < 32; ++i) {
    glm::vec3 p;
    nav.RandomPoint(rng, p);
    rw::SceneObject* o = shop.World.CreateObject("Customer" + std::to_string(i));
    o->GetTransform().SetPosition(p);
    agents.push_back(o->AddComponent<rw::NavMeshAgent>());
  }
  nav.Step(1.0f / 60);
  int frame = 0;
  const std::clock_t t0 = std::clock();
  for (auto _ : state) {
    // Fresh goals now and then, so the crowd keeps walking rather than standing.
    if (frame++ % 120 == 0)
      for (rw::NavMeshAgent* a : agents) {
        glm::vec3 goal;
        if (nav.RandomPoint(rng, goal)) a->SetDestination(goal);
      }
    nav.Step(1.0f / 60);
  }
  ShareOfFrame(state, t0);
}
BENCHMARK(CrowdUpdate32Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
