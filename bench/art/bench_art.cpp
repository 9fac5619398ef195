// What a session start pays for a rug's pictures: the woven pattern, every dirt layer and
// the floor patch, for each shipped rug, against a memset of the bytes of the busiest set.

#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioMain.h"
#include "content/GameData.h"
#include "content/art/RugPictures.h"

namespace {

// Benchmarks are registered at run time, one per rug, because their number comes from the loaded
// game data. Each name also goes into a ratio list, which RunWithRatios looks up after the run
// against MemsetSameBytes. Data() is the state they share: main, the byte count and the rug
// pointers handed to the benchmarks all use that single loaded copy.
constexpr int W = 512, H = 800, FloorSize = 512;

// Loaded on the first call and kept until exit, so the rug addresses main registers stay valid
// while the benchmarks run.
const content::GameData& Data() {
  static const content::GameData data = [] {
    auto r = content::LoadGameData(content::DefaultContentDir());
    if (!r.Data) {
      std::fprintf(stderr, "bench_art: %s\n", r.Error.c_str());
      std::exit(1);
    }
    return *r.Data;
  }();
  return data;
}

// Four bytes per texel: with three layers at most, 512 * 800 * 4 * (1 + 3) + 512 * 512 * 4 =
// 7,602,176 bytes.
size_t BusiestSetBytes() {
  size_t layers = 0;
  for (const auto& rug : Data().Rugs) layers = std::max(layers, rug.Look.Dirt.size());
  return static_cast<size_t>(W) * H * 4 * (1 + layers) + static_cast<size_t>(FloorSize) * FloorSize * 4;
}

void RugPictureSet(benchmark::State& state, const content::RugData* rug) {
  const RugLook& look = rug->Look;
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
  state.SetLabel(rug->CarpetName + ", " + look.Pattern + ", " + std::to_string(look.Dirt.size()) + " layers");
}

void MemsetSameBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes(BusiestSetBytes());
  for (auto _ : state) {
    std::memset(bytes.data(), static_cast<int>(state.iterations() & 0xFF), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<rwbench::Ratio> ratios;
  for (size_t i = 0; i < Data().Rugs.size(); ++i) {
    // The ratio is found by this exact name; a mismatch would drop its row silently.
    const std::string name = "RugPictureSet/" + std::to_string(i);
    benchmark::RegisterBenchmark(name.c_str(), RugPictureSet, &Data().Rugs[i])->Unit(benchmark::kMillisecond);
    ratios.push_back({name, "MemsetSameBytes"});
  }
  return rwbench::RunWithRatios(argc, argv, ratios);
}
