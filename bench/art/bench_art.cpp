// What a session start pays for a rug's pictures: the woven pattern, every dirt layer of
// the busiest shipped rug and the floor patch, against a memset of the same bytes.

#include <cstring>
#include <vector>

#include "bench/RatioMain.h"
#include "content/GameData.h"
#include "content/art/RugPictures.h"

namespace {

constexpr int W = 512, H = 800, FloorSize = 512;

const content::RugData& BusiestRug() {
  static const content::GameData data = [] {
    auto r = content::LoadGameData(content::DefaultContentDir());
    if (!r.Data) {
      std::fprintf(stderr, "bench_art: %s\n", r.Error.c_str());
      std::exit(1);
    }
    return *r.Data;
  }();
  const content::RugData* best = &data.Rugs.front();
  for (const auto& rug : data.Rugs)
    if (rug.Look.Dirt.size() > best->Look.Dirt.size()) best = &rug;
  return *best;
}

size_t SetBytes() {
  return static_cast<size_t>(W) * H * 4 * (1 + BusiestRug().Look.Dirt.size()) +
         static_cast<size_t>(FloorSize) * FloorSize * 4;
}

void RugPictureSet(benchmark::State& state) {
  const RugLook& look = BusiestRug().Look;
  for (auto _ : state) {
    auto p = content::art::RugPattern(look, W, H, 7);
    benchmark::DoNotOptimize(p->Pixels.data());
    for (const RugDirtLayer& layer : look.Dirt) {
      auto d = content::art::DirtPicture(look, layer, W, H, 7);
      benchmark::DoNotOptimize(d->Pixels.data());
    }
    auto f = content::art::FloorDirt(FloorSize, FloorSize, 7);
    benchmark::DoNotOptimize(f->Pixels.data());
  }
  state.SetLabel(BusiestRug().CarpetName);
}
BENCHMARK(RugPictureSet)->Unit(benchmark::kMillisecond);

void RugPatternOnly(benchmark::State& state) {
  const RugLook& look = BusiestRug().Look;
  for (auto _ : state) benchmark::DoNotOptimize(content::art::RugPattern(look, W, H, 7)->Pixels.data());
}
BENCHMARK(RugPatternOnly)->Unit(benchmark::kMillisecond);

void MemsetSameBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes(SetBytes());
  for (auto _ : state) {
    std::memset(bytes.data(), static_cast<int>(state.iterations() & 0xFF), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return rwbench::RunWithRatios(argc, argv, {{"RugPictureSet", "MemsetSameBytes"}}); }
