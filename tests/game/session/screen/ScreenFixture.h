#pragma once
// The real cleaning scene with its session screen, headless and without pictures: the
// shipped catalogue and rugs, the player state in an in-memory store, physics and
// painting, the interface laid out at 1280x720, and the pointer driven frame by frame.
// Popups are recorded through the session's seam instead of opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintServer.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/player/GameHandler.h"
#include "game/player/PlayerSeams.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/ToolButtonScript.h"
#include "game/session/screen/WallTools.h"
#include "tests/support/FrameDriver.h"

namespace screentest {

struct ScreenTest : ::testing::Test, rwtest::FrameDriver<ScreenTest> {
  rw::PrefStore Store;  // in memory
  std::unique_ptr<rw::World> World;
  std::unique_ptr<rw::PhysicsServer> Physics;
  std::unique_ptr<rw::PaintServer> Paint;
  std::vector<int> Popups;
  rw::LogCapture Log;

  void SetUp() override {
    rw::Prefs::SetStore(&Store);
    rw::Screen::SetSize(1280, 720);
    rw::InputFeed::Reset();
    PlayerSeams::Clear();
    SessionSeams::Clear();
    World = std::make_unique<rw::World>();
    Physics = std::make_unique<rw::PhysicsServer>(*World);
    Paint = std::make_unique<rw::PaintServer>(*World);
    rw::MainCameraRay::SetSource([](glm::vec2 screen, rw::Ray& out) {
      rw::Camera* camera = rw::Camera::Main();
      if (!camera) return false;
      out = camera->ScreenPointToRay(screen);
      return true;
    });
    rw::UI::Start(*World);
    auto data = content::LoadGameData(content::DefaultContentDir());
    ASSERT_TRUE(data.Data) << data.Error;
    content::SetLoaded(std::move(*data.Data));
    content::RegisterScenes(*World);
    World->LoadSceneNow(0);
    ASSERT_TRUE(GameHandler::instance);
  }

  void TearDown() override {
    SessionSeams::Clear();
    rw::UI::Stop();
    rw::MainCameraRay::SetSource({});
    World.reset();
    Paint.reset();
    Physics.reset();
    rw::InputFeed::Reset();
    rw::Prefs::SetStore(nullptr);
  }

  GameHandler& Player() { return *GameHandler::instance; }
  GamePlayCanvas& Screen() { return *GamePlayCanvas::instance; }
  GameManager& Session() { return *GameManager::instance; }

  // Loads the cleaning scene on rug position `rug` and runs its first frame. Popups are
  // recorded from here on (the screen's set-up may install its own hooks).
  void StartSession(int rug = 1) {
    Player().CarpetToinst = rug;
    Player().Tutorial = false;
    World->LoadSceneNow(1);
    SessionSeams::ShowPopup = [this](int kind) { Popups.push_back(kind); };
    Frames(1);
    ASSERT_TRUE(GamePlayCanvas::instance);
    ASSERT_TRUE(GameManager::instance);
  }
  // The session up to the tool wall (the opening is over).
  void StartAtWall(int rug = 1) {
    StartSession(rug);
    Seconds(GamePlayCanvas::OpeningSeconds + 0.1f);
  }

  // Clicks the centre of the shown interface element at `path`, as a finger would.
  void Click(const std::string& path) {
    rw::SceneObject* o = World->Find(path);
    ASSERT_TRUE(o) << "no element " << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is hidden";
    auto* rt = o->GetComponent<rw::RectTransform>();
    ASSERT_TRUE(rt) << path << " is not an interface element";
    FrameDriver::Click(rt->ScreenRect().Center());
  }

  static std::string Wall(const std::string& rest) { return "MainCanvas/ToolSelectionUI/" + rest; }
  static std::string ListButton(int id) {
    return Wall("ButtonScroll/ToolScroll/Viewport/Content/ToolListButton" + std::to_string(id));
  }
  static std::string Details(const std::string& rest) { return Wall("ToolDetailsPanel/" + rest); }

  // Presents tool `id` from the list and waits for it to come forward.
  void Present(int id) {
    Click(ListButton(id));
    Seconds(GamePlayCanvas::GlideSeconds + 0.1f);
  }

  ToolClen& Record(int id) { return *Player().FindTool(id); }
  std::vector<int> Listed() {
    std::vector<int> ids;
    for (auto& b : Screen().TempAvailable)
      if (b) ids.push_back(b->ToolNum);
    return ids;
  }
};

}  // namespace screentest
