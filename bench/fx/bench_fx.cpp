// Per-frame cost of the effects: a 10,000-particle system stepped once (gravity, colour
// and size over life) and a bend of a 10,000-vertex rug, each against the reference of
// streaming the same number of 48-byte particles through memory once; and a frame of
// 1,000 running tweens against a plain loop easing 1,000 positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/RatioMain.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Deformers.h"
#include "engine/fx/ParticleSystem.h"

namespace {
constexpr int N = 10000;

struct Particle {
  float Data[12];  // position, velocity, colour, size, age: what one step touches
};

void ReferenceStream10k(benchmark::State& state) {
  std::vector<Particle> a(N), b(N);
  for (auto _ : state) {
    std::copy(a.begin(), a.end(), b.begin());
    benchmark::DoNotOptimize(b.data());
    std::swap(a, b);
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(ReferenceStream10k);

void ParticleStep10k(benchmark::State& state) {
  rw::World world;
  auto* ps = world.CreateObject("Spray")->AddComponent<rw::ParticleSystem>();
  ps->RateOverTime = 0;
  ps->MaxParticles = N;
  ps->StartLifetime = 1e6f;
  ps->GravityModifier = 1;
  ps->Drag = 0.1f;
  ps->ColorOverLifetime.Keys = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
  ps->SizeOverLifetime = rw::AnimationCurve::Line(0, 1, 1, 0);
  ps->Emit(N);
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(ParticleStep10k);

void Bend10kVertices(benchmark::State& state) {
  std::vector<glm::vec3> in(N), out;
  for (int i = 0; i < N; ++i) in[i] = {static_cast<float>(i % 100) / 100.0f, 0, static_cast<float>(i / 100) / 100.0f};
  for (auto _ : state) {
    rw::Bend(in, out, {270, 0, 1, 0, 1});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(Bend10kVertices);

void Frame1kTweens(benchmark::State& state) {
  rw::World world;
  for (int i = 0; i < 1000; ++i) {
    rw::SceneObject* o = world.CreateObject("Coin");
    rw::Tweens::Move(o->GetTransform(), {1, 2, 3}, 1e6f).SetEase(rw::Ease::OutQuint);
  }
  world.Tick(1.0f / 60.0f);
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Frame1kTweens);

void PlainEase1kPositions(benchmark::State& state) {
  std::vector<glm::vec3> from(1000, glm::vec3(0)), now(1000);
  float t = 0;
  for (auto _ : state) {
    t += 1e-6f;
    float e = rw::Evaluate(rw::Ease::OutQuint, t);
    for (size_t i = 0; i < now.size(); ++i) now[i] = from[i] + (glm::vec3(1, 2, 3) - from[i]) * e;
    benchmark::DoNotOptimize(now.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(PlainEase1kPositions);
}  // namespace

int main(int argc, char** argv) {
  return rwbench::RunWithRatios(argc, argv,
                                {{"ParticleStep10k", "ReferenceStream10k"},
                                 {"Bend10kVertices", "ReferenceStream10k"},
                                 {"Frame1kTweens", "PlainEase1kPositions"}});
}
