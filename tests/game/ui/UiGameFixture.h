#pragma once
// The shared interface pieces in a World of their own: the game's layers, the interface
// started (with the headless renderer when a test wants pictures), a "MainCanvas" root,
// the game's interface templates and recorded seams. Frames run at a fixed 1/60 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/ui/InterfaceSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/session/SessionSeams.h"
#include "game/ui/UiSeams.h"

namespace uitest {

struct UiGameFixture : ::testing::Test {
  rw::World World;
  rw::SceneObject* Canvas = nullptr;
  bool Draws = false;
  int W = 1280, H = 720;
  std::vector<std::string> Asked;  // what the seams were asked for, in order
  std::vector<int> Sounds;

  void SetUp() override {
    setenv("LP_NUM_THREADS", "2", 0);
    rw::Screen::SetSize(W, H);
    rw::InputFeed::Reset();
    content::NameLayers();
    SessionSeams::Clear();
    UiSeams::Clear();
    if (Draws) {
      ASSERT_TRUE(rw::Renderer::StartHeadless(World, W, H)) << "no headless GL (EGL surfaceless on Mesa)";
    }
    rw::UI::Start(World);
    content::SetUpInterface(World);
    UiSeams::PlayInterfaceSound = [this](int n) { Sounds.push_back(n); };
    UiSeams::OpenToolWall = [this] { Asked.push_back("tool wall"); };
    UiSeams::OpenToolShop = [this](bool gamePlay, BaseToolType family) {
      Asked.push_back(std::string("tool shop ") + (gamePlay ? "session " : "menu ") +
                      std::to_string(static_cast<int>(family)));
    };
    UiSeams::PressLeaderboardButton = [this] { Asked.push_back("leaderboard"); };
    UiSeams::OpenHintPanel = [this] { Asked.push_back("hints"); };
    UiSeams::OpenSettings = [this] { Asked.push_back("settings"); };
    Canvas = rw::UIFactory::Canvas("MainCanvas");
    Canvas->SetName("MainCanvas");
  }
  void TearDown() override {
    rw::UI::Stop();
    rw::Renderer::Stop();
    rw::InputFeed::Reset();
    rw::Screen::SetSize(1280, 720);
    SessionSeams::Clear();
    UiSeams::Clear();
  }
  void Frame(const std::function<void()>& feed = {}) {
    rw::InputFeed::BeginFrame();
    if (feed) feed();
    World.Tick(1.0f / 60.0f);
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
  static void Keep(const std::string& name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES"))
      rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
};

}  // namespace uitest
