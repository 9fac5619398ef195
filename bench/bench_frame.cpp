// Per-frame cost of the component model: 10,000 objects with one Update each against a
// plain loop of 10,000 virtual calls, and 10,000 waiting routines resumed per frame.
#include <benchmark/benchmark.h>

#include "bench/RatioMain.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {
constexpr int N = 10000;

struct Spinner : rw::Component {
  RW_COMPONENT(Spinner)
  float Angle = 0;
  void Update() override { Angle += 0.5f; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
  float Angle = 0;
  void Update() override { Angle += 0.5f; }
};

void PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> v;
  for (int i = 0; i < N; ++i) v.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state)
    for (auto& p : v) p->Update();
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(PlainVirtualLoop);

void WorldFrame10kUpdates(benchmark::State& state) {
  rw::World world;
  for (int i = 0; i < N; ++i) world.CreateObject("o")->AddComponent<Spinner>();
  world.Tick(0);  // starts
  rw::Time::SetTimeScale(0);  // measure the update loop, not fixed steps
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(WorldFrame10kUpdates);

struct Waiter : rw::Component {
  RW_COMPONENT(Waiter)
  int Resumes = 0;
  rw::Routine Loop() {
    for (;;) {
      ++Resumes;
      co_await rw::WaitNextFrame();
    }
  }
  void Start() override { StartRoutine(Loop()); }
};

void WorldFrame10kRoutines(benchmark::State& state) {
  rw::World world;
  for (int i = 0; i < N; ++i) world.CreateObject("o")->AddComponent<Waiter>();
  world.Tick(0);
  rw::Time::SetTimeScale(0);
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(WorldFrame10kRoutines);
}  // namespace

// Aim: 10,000 Updates within 2x of the plain loop.
int main(int argc, char** argv) {
  return rwbench::RunWithRatios(argc, argv,
                                {{"WorldFrame10kUpdates", "PlainVirtualLoop"},
                                 {"WorldFrame10kRoutines", "PlainVirtualLoop"}});
}
