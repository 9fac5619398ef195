// The interface's CPU cost and the renderer's texture uploads.
//
// LayoutAndBatch2000: lays out and batches a canvas of 2,000 widgets (rows of a panel,
// an icon, a label and a button in a scroll view), reporting the draw calls the batch
// needs; its reference, CopyVertices, writes the same number of vertices into a list,
// the least any batching can cost. The ratio of the two is printed at the end.
// Upload: a 256x256 rectangle of a 2048x2048 texture against the whole texture, through
// the headless GL context; the ratio says how much a painter saves by sending only the
// changed rectangle (the byte ratio is 64).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {
using namespace rw;
std::map<std::string, double> Times;  // ns per iteration, by benchmark

struct Canvas2000 {
  World W;
  int Widgets = 0;
  Canvas2000() {
    Screen::SetSize(1280, 720);
    SceneObject* canvas = UIFactory::Canvas("MainCanvas");
    SceneObject* panel = UIFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 680});
    ScrollRect* list = UIFactory::MakeScrollView(panel, "List", {0.5f, 0.5f}, {0, 0}, {1160, 640}, 4);
    ++Widgets;
    SceneObject* content = &list->content->Object();
    for (int i = 0; Widgets < 2000; ++i) {
      SceneObject* row = UIFactory::Panel(content, "Row" + std::to_string(i), {0, 0}, {0, 0}, {0, 56});
      UIFactory::ImageBox(row, "Icon", {0, 0.5f}, {8, 0}, {40, 40}, UIStyle::Gold, "Circle");
      Text* t = UIFactory::Label(row, "Name", "Rug number " + std::to_string(i) + " <color=#179A94>clean</color>",
                                 UIStyle::SmallSize);
      t->alignment = TextAnchor::MiddleLeft;
      UIFactory::TextButton(row, "Go", "Go", {1, 0.5f}, {-60, 0}, {100, 44});
      Widgets += 5;  // row, icon, label, button and its label
    }
  }
};

void LayoutAndBatch2000(benchmark::State& state) {
  Canvas2000 c;
  DrawList2D list;
  UI::Layout(1280, 720);  // glyphs rasterized once, outside the timing
  for (auto _ : state) {
    list.Clear();
    UI::Layout(1280, 720);
    UI::BuildDrawList(list);
    benchmark::DoNotOptimize(list.Vertices.data());
  }
  state.counters["widgets"] = c.Widgets;
  state.counters["draw_calls"] = static_cast<double>(list.Commands.size());
  state.counters["vertices"] = static_cast<double>(list.Vertices.size());
  Times["vertices"] = static_cast<double>(list.Vertices.size());
  Times["draw_calls"] = static_cast<double>(list.Commands.size());
}
BENCHMARK(LayoutAndBatch2000)->Unit(benchmark::kMicrosecond);

void CopyVertices(benchmark::State& state) {
  size_t n = Times.count("vertices") ? static_cast<size_t>(Times["vertices"]) : 40000;
  std::vector<Vertex2D> src(n), dst;
  for (auto _ : state) {
    dst.clear();
    for (const Vertex2D& v : src) dst.push_back(v);
    benchmark::DoNotOptimize(dst.data());
  }
  state.counters["vertices"] = static_cast<double>(n);
}
BENCHMARK(CopyVertices)->Unit(benchmark::kMicrosecond);

struct Gl {
  World W;
  bool Ok = Renderer::StartHeadless(W, 64, 64);
  ~Gl() { Renderer::Stop(); }
};

void Upload(benchmark::State& state, int side) {
  Gl gl;
  if (!gl.Ok) {
    state.SkipWithError("no headless GL");
    return;
  }
  Texture tex(2048, 2048);
  tex.Bind();
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 128);
  int k = 0;
  for (auto _ : state) {
    // A different place each time, as strokes move over a rug.
    int x = (k * 256) % (2048 - side + 1), y = (k * 512) % (2048 - side + 1);
    ++k;
    px[0] = static_cast<uint8_t>(k);
    tex.UpdateRect(x, y, side, side, px.data(), side * 4);
    Renderer::Finish();
  }
  state.SetBytesProcessed(state.iterations() * side * side * 4);
}
void UploadRect256(benchmark::State& s) { Upload(s, 256); }
void UploadFull2048(benchmark::State& s) { Upload(s, 2048); }
BENCHMARK(UploadRect256)->Unit(benchmark::kMicrosecond);
BENCHMARK(UploadFull2048)->Unit(benchmark::kMicrosecond);

// Collects each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto has = [](const char* k) { return Times.count(k) > 0; };
  if (has("LayoutAndBatch2000") && has("CopyVertices"))
    std::printf("ratio layout+batch of 2,000 widgets / copying its %.0f vertices: %.1f (draw calls: %.0f)\n",
                Times["vertices"], Times["LayoutAndBatch2000"] / Times["CopyVertices"], Times["draw_calls"]);
  if (has("UploadRect256") && has("UploadFull2048"))
    std::printf("ratio full 2048x2048 upload / 256x256 rectangle: %.1f (bytes: 64)\n",
                Times["UploadFull2048"] / Times["UploadRect256"]);
  return 0;
}
