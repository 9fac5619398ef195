// Painting on a 2048 x 2048 RGBA8 layer.
// - Brush stamps per second, and the bytes of the footprints they touch per second as a
//   ratio against memcpy bandwidth measured in the same run ("vs_memcpy"; aim >= 0.25).
// - A channel-counter query after 1,000 stamps against a full rescan of the layer.
// - One frame of a fade (one band of eight) for scale.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "engine/paint/BrushMask.h"
#include "engine/paint/PaintLayer.h"
#include "engine/paint/PaintStroke.h"

namespace {
constexpr int Side = 2048;
using Clock = std::chrono::steady_clock;

// Bytes per second of a large memcpy (both buffers far beyond the caches).
double MemcpyBandwidth() {
  static double bw = [] {
    const size_t n = size_t(64) << 20;
    std::vector<uint8_t> a(n, 1), b(n, 2);
    std::memcpy(b.data(), a.data(), n);  // fault the pages in
    double best = 0;
    for (int rep = 0; rep < 5; ++rep) {
      auto t0 = Clock::now();
      std::memcpy(b.data(), a.data(), n);
      benchmark::DoNotOptimize(b.data());
      double s = std::chrono::duration<double>(Clock::now() - t0).count();
      best = std::max(best, n / s);
    }
    return best;
  }();
  return bw;
}

void MemcpyReference(benchmark::State& state) {
  const size_t n = size_t(64) << 20;
  std::vector<uint8_t> a(n, 1), b(n, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(MemcpyReference)->Unit(benchmark::kMillisecond);

// A brush sweeping the layer row by row, one stamp every quarter footprint, as a stroke
// over a rug paints ("Stroke"); or stamps scattered at random, each one cold in the
// caches ("Scattered", the worst case).
void BrushStamps(benchmark::State& state, rw::BrushBlend blend, bool scattered) {
  const float radius = static_cast<float>(state.range(0));
  rw::PaintLayer layer(Side, Side, {0.5f, 0.4f, 0.3f, 1.0f});
  rw::BrushMask mask = rw::BrushMask::Build(rw::BrushShape::Circle, radius, radius, 0.6f, 0.5f);
  const int64_t footprintBytes = int64_t(mask.Width) * mask.Height * 4;
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> path;
  const int step = std::max(1, static_cast<int>(radius / 2));
  if (scattered) {
    for (int i = 0; i < 4096; ++i) path.emplace_back(int(rng() % Side), int(rng() % Side));
  } else {
    for (int y = 0; y < Side; y += 2 * static_cast<int>(radius))
      for (int x = 0; x < Side; x += step) path.emplace_back((y / int(2 * radius)) % 2 ? Side - x : x, y);
  }
  size_t i = 0;
  int64_t stamps = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    auto [x, y] = path[i++ % path.size()];
    // The loops do the same work on texels already clean, so the layer is never refilled.
    benchmark::DoNotOptimize(layer.Stamp(x, y, mask, blend, {1, 1, 1, 0.5f}));
    ++stamps;
  }
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
  state.SetItemsProcessed(stamps);
  state.SetBytesProcessed(stamps * footprintBytes);
  state.counters["vs_memcpy"] = (double(stamps * footprintBytes) / s) / MemcpyBandwidth();
  state.counters["footprint_px"] = double(mask.Width) * mask.Height;
}
void EraseStroke(benchmark::State& state) { BrushStamps(state, rw::BrushBlend::EraseAlpha, false); }
void TintStroke(benchmark::State& state) { BrushStamps(state, rw::BrushBlend::Tint, false); }
void EraseScattered(benchmark::State& state) { BrushStamps(state, rw::BrushBlend::EraseAlpha, true); }
BENCHMARK(EraseStroke)->Arg(16)->Arg(64)->Arg(128);
BENCHMARK(TintStroke)->Arg(16)->Arg(64);
BENCHMARK(EraseScattered)->Arg(16)->Arg(64);

rw::PaintLayer& LayerAfter1000Stamps() {
  static rw::PaintLayer layer = [] {
    rw::PaintLayer l(Side, Side, {0.5f, 0.4f, 0.3f, 1.0f});
    rw::BrushMask mask = rw::BrushMask::Build(rw::BrushShape::Circle, 64, 64, 0.6f, 0.5f);
    std::mt19937 rng(3);
    for (int i = 0; i < 1000; ++i) l.Stamp(int(rng() % Side), int(rng() % Side), mask, rw::BrushBlend::EraseAlpha, {});
    return l;
  }();
  return layer;
}

double RescanSeconds() {
  static double s = [] {
    auto t0 = Clock::now();
    auto sums = LayerAfter1000Stamps().Rescan();
    benchmark::DoNotOptimize(sums);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }();
  return s;
}

void CounterQueryAfter1000Stamps(benchmark::State& state) {
  rw::PaintLayer& l = LayerAfter1000Stamps();
  int64_t n = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.Ratio(3));
    ++n;
  }
  double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(n);
  state.counters["rescan_over_query"] = RescanSeconds() / each;
}
BENCHMARK(CounterQueryAfter1000Stamps);

void FullRescan(benchmark::State& state) {
  rw::PaintLayer& l = LayerAfter1000Stamps();
  for (auto _ : state) benchmark::DoNotOptimize(l.Rescan());
}
BENCHMARK(FullRescan)->Unit(benchmark::kMillisecond);

// One frame of an alpha fade on a 2048 layer: one band of rows of eight.
void FadeOneFrame(benchmark::State& state) {
  rw::PaintLayer l(Side, Side, {0.5f, 0.4f, 0.3f, 1.0f});
  int band = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    l.FadeRows(band * Side / 8, (band + 1) * Side / 8, {1, 1, 1, 0.7f}, {0, 0, 0, 1}, 0.01f);
    band = (band + 1) % 8;  // the pass costs the same on settled texels: no refill
  }
  double each = std::chrono::duration<double>(Clock::now() - t0).count() / double(state.iterations());
  state.counters["pct_of_60hz_frame"] = each * 60.0 * 100.0;
}
BENCHMARK(FadeOneFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
