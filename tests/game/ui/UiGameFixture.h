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
#include "tests/support/FrameDriver.h"
#include "tests/support/Pictures.h"

namespace uitest {

struct UiGameFixture : ::testing::Test, rwtest::FrameDriver<UiGameFixture>, rwtest::Pictures {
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
  // A press and release on the middle of an element, as a player's tap.
  void Tap(rw::SceneObject& element) {
    rw::UI::Layout(W, H);
    Click(element.GetComponent<rw::RectTransform>()->ScreenRect().Center());
  }
};

}  // namespace uitest
