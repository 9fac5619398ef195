#pragma once
// The economy's panels in a World of their own: the shipped catalogue in the player state,
// an in-memory preference store that outlives the World (a "restart" reads what was
// flushed), the interface started (pictures when a test asks), a "MainCanvas" root, the
// game's interface and economy templates, and recorded sounds. Frames run at 1/60 s.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "content/Scenes.h"
#include "content/economy/Economy.h"
#include "content/ui/InterfaceSetup.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/locale/LocalDates.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/player/GameHandler.h"
#include "game/player/PlayerSeams.h"
#include "game/session/SessionSeams.h"
#include "game/ui/UiSeams.h"

namespace econtest {

struct EconomyFixture : ::testing::Test {
  std::unique_ptr<rw::PrefStore> Store;
  std::string StorePath;
  std::unique_ptr<rw::World> World;
  rw::SceneObject* Canvas = nullptr;
  bool Draws = false;
  int W = 1280, H = 720;
  std::vector<int> Sounds, Effects;
  // Scene 0's extra set-up, run after the player state and the canvas exist.
  std::function<void()> SceneExtras;

  void SetUp() override {
    setenv("LP_NUM_THREADS", "2", 0);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    StorePath = ::testing::TempDir() + "economy-" + info->test_suite_name() + "-" + info->name() + ".sqlite";
    std::remove(StorePath.c_str());
    std::remove((StorePath + "-wal").c_str());
    OpenStore();
    rw::LocalDates::SetLocale("en_US");
    rw::LocalDates::SetTimeZone("UTC");
    rw::LocalDates::SetClock([] { return rw::LocalDates::FromLocal(2026, 12, 25, 10, 0, 0); });
    Start();
  }
  void TearDown() override {
    Stop();
    rw::Prefs::SetStore(nullptr);
    Store.reset();
    rw::LocalDates::SetClock({});
  }
  void OpenStore() {
    Store = std::make_unique<rw::PrefStore>();
    ASSERT_TRUE(Store->Open(StorePath));
    rw::Prefs::SetStore(Store.get());
  }

  // A run of the game: a new World on the same store.
  void Start() {
    rw::Screen::SetSize(W, H);
    rw::InputFeed::Reset();
    content::NameLayers();
    SessionSeams::Clear();
    UiSeams::Clear();
    PlayerSeams::Clear();
    World = std::make_unique<rw::World>();
    if (Draws) {
      ASSERT_TRUE(rw::Renderer::StartHeadless(*World, W, H)) << "no headless GL";
    }
    rw::UI::Start(*World);
    content::SetUpInterface(*World);
    content::InstallEconomy(*World);
    UiSeams::PlayInterfaceSound = [this](int n) { Sounds.push_back(n); };
    UiSeams::PlayEffectsSound = [this](int n) { Effects.push_back(n); };
    static content::GameData data = [] {
      content::LoadResult r = content::LoadGameData(content::DefaultContentDir());
      EXPECT_TRUE(r.Data) << r.Error;
      return r.Data ? *r.Data : content::GameData{};
    }();
    World->RegisterScene(0, "MainMenu", [this] {
      content::AddPlayerState(data);
      Canvas = rw::UIFactory::Canvas("MainCanvas");
      Canvas->SetName("MainCanvas");
      if (SceneExtras) SceneExtras();
    });
    World->LoadSceneNow(0);
    Frame();
  }
  void Stop() {
    rw::UI::Stop();
    rw::Renderer::Stop();
    World.reset();
    rw::InputFeed::Reset();
    rw::Screen::SetSize(1280, 720);
    SessionSeams::Clear();
    UiSeams::Clear();
    PlayerSeams::Clear();
  }
  // A killed process: nothing more is written, the next run reads what was flushed.
  void KillAndRestart() {
    Stop();
    rw::Prefs::SetStore(nullptr);
    Store.reset();  // closes the file without flushing
    OpenStore();
    Start();
  }
  GameHandler& Player() { return *GameHandler::instance.Get(); }
  ToolClen& Tool(int id) { return *Player().FindTool(id); }

  void Frame(const std::function<void()>& feed = {}) {
    rw::InputFeed::BeginFrame();
    if (feed) feed();
    World->Tick(1.0f / 60.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A press and release on the middle of an element, as a player's tap.
  void Tap(rw::SceneObject& element) {
    rw::UI::Layout(W, H);
    const glm::vec2 p = element.GetComponent<rw::RectTransform>()->ScreenRect().Center();
    Frame([&] {
      rw::InputFeed::PointerMove(p);
      rw::InputFeed::PointerButton(0, true);
    });
    Frame([] { rw::InputFeed::PointerButton(0, false); });
  }
  void Tap(rw::SceneObject* parent, const std::string& name) {
    rw::SceneObject* o = parent ? parent->FindDescendant(name) : nullptr;
    ASSERT_NE(o, nullptr) << "no element " << name;
    Tap(*o);
  }
  static void Keep(const std::string& name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES"))
      rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
};

}  // namespace econtest
