// What one frame of a cleaning-room-like scene costs on the software rasterizer, at the
// headless tests' 320x180 and at 1280x720: a wooden floor and a back wall, a textured rug
// with three blended dirt layers over it, a shelf of tools casting soft shadows and a puff
// of dust billboards. The reference is a frame of the same scene with only the clear (the
// camera sees no layer), drawn moments apart, so the printed ratio is the scene's cost in
// clears whatever else the machine is doing. Timed in the whole process's CPU time: the
// rasterizer works on its own threads, and on a loaded machine wall time mostly measures
// the other programs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/RatioMain.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {
using namespace rw;

// A picture with some detail, so texture reads are not all of one cache line.
TexturePtr Pattern(int side, glm::vec4 a, glm::vec4 b, int cells, uint8_t alpha) {
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float t = 0.5f + 0.5f * std::sin(x * cells * 6.283f / side) * std::cos(y * cells * 6.283f / side);
      const glm::vec4 c = a + (b - a) * t;
      uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(c[k] * 255);
      p[3] = static_cast<uint8_t>(alpha * t);
    }
  return std::make_shared<Texture>(side, side, Texture::Format::RGBA8, px.data());
}

struct CleaningRoom {
  World W;
  bool Ok = false;
  Camera* Cam = nullptr;
  std::vector<Billboard> Dust;

  CleaningRoom(int w, int h) {
    setenv("LP_NUM_THREADS", "2", 0);
    Screen::SetSize(w, h);
    Ok = Renderer::StartHeadless(W, w, h);
    if (!Ok) return;
    RenderSettings::Reset();
    SceneObject* cam = W.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Cam = cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 4.2f, -3.0f});
    cam->GetTransform().LookAt({0, 0, 0.4f});
    SceneObject* sun = W.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({55, 25, 0});

    auto add = [&](const char* name, MeshPtr mesh, MaterialPtr m, glm::vec3 at, bool casts) {
      SceneObject* o = W.CreateObject(name);
      o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m))->CastShadows = casts;
      o->GetTransform().SetPosition(at);
    };
    auto textured = [](TexturePtr t, bool transparent) {
      auto m = Material::MakeLit(glm::vec4(1));
      m->MainTexture = std::move(t);
      m->Transparent = transparent;
      return m;
    };
    add("Floor", MeshBuilder().Plane({14, 10}, 12, 1).Build("Floor"),
        textured(Pattern(512, {0.8f, 0.6f, 0.4f, 1}, {0.7f, 0.5f, 0.3f, 1}, 12, 255), false), {0, 0, 0}, false);
    add("BackWall", MeshBuilder().Cube({14, 5, 0.2f}).Build("BackWall"), Material::MakeLit({0.55f, 0.25f, 0.2f, 1}),
        {0, 2.5f, 4.5f}, false);
    add("Rug", MeshBuilder().Cube({3, 0.04f, 2}).Build("Rug"),
        textured(Pattern(1024, {0.6f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.8f, 1}, 24, 255), false), {0, 0.02f, 0}, true);
    for (int i = 0; i < 3; ++i)
      add("Dirt", MeshBuilder().Plane({3, 2}).Build("Dirt"),
          textured(Pattern(1024, {0.3f, 0.25f, 0.2f, 1}, {0.5f, 0.4f, 0.3f, 1}, 5 + 7 * i, 200), true),
          {0, 0.045f + 0.002f * i, 0}, false);
    add("Shelf", MeshBuilder().Cube({10, 0.1f, 0.6f}).Build("Shelf"), Material::MakeLit({0.6f, 0.45f, 0.3f, 1}),
        {0, 1.2f, 4.0f}, true);
    MaterialPtr tool = Material::MakeLit({0.3f, 0.5f, 0.8f, 1});
    for (int i = 0; i < 24; ++i) {
      MeshPtr m =
          i % 2 ? MeshBuilder().Cylinder(0.12f, 0.8f, 16).Build("Tool") : MeshBuilder().Sphere(0.2f).Build("Tool");
      add("Tool", m, tool, {-4.6f + 0.4f * i, 1.65f, 4.0f}, true);
    }
    add("Bucket", MeshBuilder().Cylinder(0.35f, 0.5f, 24).Build("Bucket"), Material::MakeLit({0.8f, 0.8f, 0.2f, 1}),
        {2.3f, 0.25f, 0.6f}, true);
    for (int i = 0; i < 30; ++i)
      Dust.push_back({{-1.2f + 0.08f * i, 0.15f + 0.01f * (i % 5), -0.5f + 0.03f * (i % 7)},
                      0.25f + 0.01f * (i % 4),
                      {0.45f, 0.38f, 0.3f, 0.35f}});
    W.Tick(0);
  }
  ~CleaningRoom() {
    Renderer::Stop();
    Screen::SetSize(1280, 720);
  }
  void Frame() {
    if (Cam->CullingMask != 0) Billboards::Submit(Dust.data(), Dust.size());
    W.Tick(1.0f / 60);
    Renderer::Finish();
  }
};

void Run(benchmark::State& state, bool clearOnly) {
  CleaningRoom room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!room.Ok) {
    state.SkipWithError("no headless GL");
    return;
  }
  if (clearOnly) room.Cam->CullingMask = 0;
  room.Frame();  // programs and textures reach the driver outside the timing
  // RW_BENCH_PICTURES=DIR keeps each scene's frame, to see what is being measured.
  if (const char* dir = std::getenv("RW_BENCH_PICTURES"))
    Renderer::WritePng(std::string(dir) + "/" + (clearOnly ? "clear_" : "scene_") + std::to_string(state.range(0)) +
                       ".png");
  for (auto _ : state) {
    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    room.Frame();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    state.SetIterationTime(static_cast<double>(b.tv_sec - a.tv_sec) +
                           1e-9 * static_cast<double>(b.tv_nsec - a.tv_nsec));
  }
  state.counters["draw_calls"] = Renderer::Stats().DrawCalls;
}
void SceneFrame(benchmark::State& s) { Run(s, false); }
void ClearOnly(benchmark::State& s) { Run(s, true); }
BENCHMARK(SceneFrame)->Args({320, 180})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ClearOnly)->Args({320, 180})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  rwbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Manual times are what the reporter keeps as real time.
  const auto& t = reporter.RealTimes;
  std::printf("\nratios (scene frame / clear-only frame, process CPU time, fastest repetition; lower is better)\n");
  for (const char* size : {"320/180", "1280/720"}) {
    auto m = t.find(std::string("SceneFrame/") + size + "/manual_time");
    auto ref = t.find(std::string("ClearOnly/") + size + "/manual_time");
    if (m != t.end() && ref != t.end() && ref->second > 0)
      std::printf("  %-9s %7.2f ms / %6.3f ms = %6.1f\n", size, m->second, ref->second, m->second / ref->second);
  }
  return 0;
}
