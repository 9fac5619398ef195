// The busiest tool's frame: the real cleaning scene, drawn headless on a small surface
// (320 x 180, so the software rasterizer's share stays small), on the warehouse roll-end
// (a rug the jet spray is required on), with the jet spray held and swept over the rug:
// its stream and splash particles, the decal painting, the rug's dirt fades switched on
// under the water, the coverage zones and the tank. Measured against the same frame with
// the jet at rest and with the brush working, in the same run, and reported as a share of
// a 1/60 s frame (`share_of_60hz_frame`, 1.0 = the whole frame). Also the jet tapped again
// and again with the water corner's bending streams against the same taps without them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/RatioMain.h"
#include "content/GameData.h"
#include "content/GameSetup.h"
#include "content/audio/ClipBanks.h"
#include "content/cleaning/CleaningScene.h"
#include "content/fx/MeshDeformation.h"
#include "content/fx/ParticleDrawing.h"
#include "content/fx/PhysicsParticleQuery.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintServer.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/player/GameHandler.h"
#include "game/water/ToolInHandLink.h"
#include "game/water/WaterBender.h"
#include "game/water/WaterBendingControll.h"

namespace {

constexpr int Width = 320, Height = 180;
constexpr int WarehouseRug = 9;
constexpr int JetSprayId = 6, BrushId = 2;

struct Session {
  rw::World World;
  std::unique_ptr<rw::PhysicsServer> Physics;
  std::unique_ptr<rw::PaintServer> Paint;
  bool Ready = false;

  bool Drawn = false;

  Session(int toolId, bool draw) {
    rw::Screen::SetSize(Width, Height);
    if (draw && !rw::Renderer::StartHeadless(World, Width, Height)) return;
    Drawn = draw;
    // Google Benchmark runs each function more than once: a pointer still held from the
    // last run would never be pressed again.
    rw::InputFeed::Reset();
    Physics = std::make_unique<rw::PhysicsServer>(World);
    Paint = std::make_unique<rw::PaintServer>(World);
    rw::MainCameraRay::SetSource([](glm::vec2 p, rw::Ray& out) {
      rw::Camera* c = rw::Camera::Main();
      if (!c) return false;
      out = c->ScreenPointToRay(p);
      return true;
    });
    // As the game starts: silent sound device, particles colliding and drawn.
    rw::AudioServer::Start(rw::AudioDevice::Silent);
    content::GameClips();
    content::InstallParticleCollisions();
    content::InstallParticleDrawing();
    content::InstallMeshDeformation();
    content::SetUpGame(World, content::DefaultContentDir());
    World.LoadSceneNow(0);
    GameHandler* player = GameHandler::instance.Get();
    if (!player) return;
    for (ToolClen& t : player->CleaningTool)
      if (t.ToolID == toolId) t.ToolUnlocked = 1;
    // A tank that cannot run dry during the measurement.
    player->AvailableWaterCapacity = 1e6f;
    content::StartRequestedSession(World, std::to_string(WarehouseRug));
    for (int i = 0; i < 300; ++i) World.Tick(1.0f / 60.0f);  // landed
    Ready = content::TakeToolIntoUse(toolId);
    World.Tick(1.0f / 60.0f);
  }
  ~Session() {
    rw::MainCameraRay::SetSource({});
    if (Drawn) rw::Renderer::Stop();
    rw::AudioServer::Shutdown();
  }

  // One frame with the pointer held on a Lissajous sweep over the middle of the rug;
  // `up`: the finger is lifted for this frame instead.
  void Working(float t, bool up = false) {
    rw::InputFeed::BeginFrame();
    rw::InputFeed::PointerMove(
        {Width * (0.5f + 0.12f * std::sin(t * 3)), Height * (0.55f + 0.2f * std::sin(t * 1.3f))});
    rw::InputFeed::PointerButton(0, !up);
    World.Tick(1.0f / 60.0f);
  }
};

void Report(benchmark::State& state) {
  state.counters["share_of_60hz_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum class Mode { Resting, Held };

// `draw`: on the small headless surface (timed on the wall clock, since the rasterizer
// draws on its own threads) or not drawn at all (timed on this thread's CPU clock).
template <Mode M, int ToolId, bool Draw>
void Frame(benchmark::State& state) {
  Session s(ToolId, Draw);
  if (!s.Ready) return state.SkipWithError("no headless GL or the tool could not be taken");
  float t = 0;
  // Past the start sound, with the stream and the fades running.
  if (M == Mode::Held)
    for (int i = 0; i < 60; ++i) s.Working(t += 1.0f / 60.0f);
  for (auto _ : state) {
    if (M == Mode::Held) {
      s.Working(t += 1.0f / 60.0f);
    } else {
      rw::InputFeed::BeginFrame();
      s.World.Tick(1.0f / 60.0f);
    }
  }
  Report(state);
  // Evidence that the frames did the work: the tank went down and the decal painted.
  if (GameHandler* player = GameHandler::instance.Get())
    state.counters["water_used"] = 1e6 - player->AvailableWaterCapacity;
  state.counters["stamps_last_frame"] = s.Paint->StampsLastFrame();
  int particles = 0;
  for (rw::ParticleSystem* ps : s.World.FindObjectsOfType<rw::ParticleSystem>()) particles += ps->ParticleCount();
  state.counters["particles"] = particles;
}

// The jet tapped again every third of a second, so two or three bending streams are always
// winding out of the bucket; against the same taps with the bucket's bender asleep.
template <bool Streams>
void Tapping(benchmark::State& state) {
  Session s(JetSprayId, false);
  if (!s.Ready) return state.SkipWithError("the tool could not be taken");
  if (!Streams)
    for (WaterBender* b : s.World.FindObjectsOfType<WaterBender>()) {
      if (auto* link = b->Object().GetComponent<ToolInHandLink>()) link->SetEnabled(false);
      b->_update = false;
    }
  float t = 0;
  int frame = 0;
  for (int i = 0; i < 120; ++i) s.Working(t += 1.0f / 60.0f, ++frame % 20 == 0);
  int running = 0;
  for (auto _ : state) {
    s.Working(t += 1.0f / 60.0f, ++frame % 20 == 0);
    running += static_cast<int>(s.World.FindObjectsOfType<WaterBendingControll>().size());
  }
  Report(state);
  state.counters["streams_per_frame"] = static_cast<double>(running) / static_cast<double>(state.iterations());
}

void JetTappedWithStreams(benchmark::State& s) { Tapping<true>(s); }
void JetTappedWithoutStreams(benchmark::State& s) { Tapping<false>(s); }
BENCHMARK(JetTappedWithStreams)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(JetTappedWithoutStreams)->Unit(benchmark::kMillisecond)->MinTime(2);

void JetRestingUndrawn(benchmark::State& s) { Frame<Mode::Resting, JetSprayId, false>(s); }
void JetHeldUndrawn(benchmark::State& s) { Frame<Mode::Held, JetSprayId, false>(s); }
void BrushHeldUndrawn(benchmark::State& s) { Frame<Mode::Held, BrushId, false>(s); }
void JetRestingDrawn(benchmark::State& s) { Frame<Mode::Resting, JetSprayId, true>(s); }
void JetHeldDrawn(benchmark::State& s) { Frame<Mode::Held, JetSprayId, true>(s); }
BENCHMARK(JetRestingUndrawn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(JetHeldUndrawn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BrushHeldUndrawn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(JetRestingDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(JetHeldDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // share_of_60hz_frame in the table is each frame's time over 1/60 s (1.0: the whole frame).
  return rwbench::RunWithRatios(
      argc, argv,
      {{"JetHeldUndrawn/min_time:2.000", "JetRestingUndrawn/min_time:2.000"},
       {"JetHeldUndrawn/min_time:2.000", "BrushHeldUndrawn/min_time:2.000"},
       {"JetTappedWithStreams/min_time:2.000", "JetTappedWithoutStreams/min_time:2.000"},
       {"JetHeldDrawn/min_time:2.000/real_time", "JetRestingDrawn/min_time:2.000/real_time", true}});
}
