// A running cleaning session as the player sees it: the real cleaning scene at 1280x720,
// drawn headless, on the rug with the most dirt, with the brush working over it. Reports
// the resident memory (aim: under 400 MB) and the working frame against the same frame
// with the tool at rest, measured in the same run. Drawing here is Mesa's software
// rasterizer, so absolute frame times say little about a GPU.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/RatioMain.h"
#include "content/GameData.h"
#include "content/GameSetup.h"
#include "content/cleaning/CleaningScene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintServer.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// The rug position with the most painted texels (area times dirt layers).
int DirtiestRug(const content::GameData& data) {
  int best = 0;
  float most = -1;
  for (size_t i = 0; i < data.Rugs.size(); ++i) {
    const RugLook& l = data.Rugs[i].Look;
    const float texels = l.Width * l.Length * static_cast<float>(l.Dirt.size() + 1);
    if (texels > most) most = texels, best = static_cast<int>(i);
  }
  return best;
}

struct Session {
  rw::World World;
  std::unique_ptr<rw::PhysicsServer> Physics;
  std::unique_ptr<rw::PaintServer> Paint;
  bool Ready = false;

  explicit Session(bool withScene) {
    rw::Screen::SetSize(1280, 720);
    if (!rw::Renderer::StartHeadless(World, 1280, 720)) return;
    Ready = true;
    if (!withScene) return;
    Physics = std::make_unique<rw::PhysicsServer>(World);
    Paint = std::make_unique<rw::PaintServer>(World);
    rw::MainCameraRay::SetSource([](glm::vec2 p, rw::Ray& out) {
      rw::Camera* c = rw::Camera::Main();
      if (!c) return false;
      out = c->ScreenPointToRay(p);
      return true;
    });
    content::SetUpGame(World, content::DefaultContentDir());
    World.LoadSceneNow(0);
    content::StartRequestedSession(World, std::to_string(DirtiestRug(content::Loaded())));
    for (int i = 0; i < 300; ++i) World.Tick(1.0f / 60.0f);  // landed
    content::TakeToolIntoUse(2);
  }
  ~Session() {
    rw::MainCameraRay::SetSource({});
    rw::Renderer::Stop();
  }
};

// The same room and rug with the tool at rest: drawing, zones and fades without painting.
void SessionFrameResting(benchmark::State& state) {
  Session s(true);
  if (!s.Ready) return state.SkipWithError("no headless GL");
  for (auto _ : state) {
    rw::InputFeed::BeginFrame();
    s.World.Tick(1.0f / 60.0f);
  }
}
BENCHMARK(SessionFrameResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void SessionFrameBrushing(benchmark::State& state) {
  Session s(true);
  if (!s.Ready) return state.SkipWithError("no headless GL");
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    rw::InputFeed::BeginFrame();
    rw::InputFeed::PointerMove({640 + 180 * std::sin(t * 3), 380 + 120 * std::sin(t * 1.3f)});
    rw::InputFeed::PointerButton(0, true);
    s.World.Tick(1.0f / 60.0f);
  }
  state.counters["resident_MB"] = static_cast<double>(ResidentKiB()) / 1024.0;
}
BENCHMARK(SessionFrameBrushing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // resident_MB in the table is the process's resident memory with the session running.
  return rwbench::RunWithRatios(argc, argv, {{"SessionFrameBrushing/real_time", "SessionFrameResting/real_time", true}});
}
