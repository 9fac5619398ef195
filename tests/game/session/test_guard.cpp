/*
 * Checks when the pointer counts as being over the interface. The fixture starts the interface on
 * the test's world with a 1280x720 screen, and each probe moves the pointer, runs one frame and
 * asks the player object. The test changes one canvas step by step, so later expectations build on
 * earlier ones.
 */
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/game/session/SessionFixture.h"

using namespace sessiontest;

struct Guard : SessionFixture {
  GameHandler* Player = nullptr;
  void SetUp() override {
    SessionFixture::SetUp();
    rw::Screen::SetSize(1280, 720);
    rw::UI::Start(World);
    Player = World.CreateObject("Player")->AddComponent<GameHandler>();
  }
  void TearDown() override {
    rw::UI::Stop();
    // The input feed is shared state, so the last pointer position must not reach the next test.
    rw::InputFeed::Reset();
    SessionFixture::TearDown();
  }
  bool GuardAt(glm::vec2 p) {
    rw::InputFeed::BeginFrame();
    rw::InputFeed::PointerMove(p);
    World.Tick(1.0f / 60.0f);
    return Player->IsPointerOverUI();
  }
};

TEST_F(Guard, InterfaceBlocksToolsExceptOnTheBlockersLayer) {
  rw::SceneObject* canvas = rw::UIFactory::Canvas("MainCanvas");
  rw::SceneObject* panel = rw::UIFactory::Panel(canvas, "Panel", {0, 0}, {0, 0}, {400, 300});
  EXPECT_TRUE(GuardAt({100, 100})) << "over a panel";
  EXPECT_FALSE(GuardAt({900, 600})) << "over the scene";
  // A full-screen catcher on "Blockers" (the tutorial's dimming, the session's touch area)
  // lets the tools through, even with the panel under it.
  rw::SceneObject* catcher = rw::UIFactory::Panel(canvas, "Catcher", {0, 0}, {0, 0}, {1280, 720});
  catcher->SetLayer(rw::Layers::FromName("Blockers"));
  EXPECT_FALSE(GuardAt({100, 100}));
  // With the catcher off, the 400x300 panel is what lies under (100, 100) again.
  catcher->SetActive(false);
  EXPECT_TRUE(GuardAt({100, 100}));
  panel->GetComponent<rw::Image>()->raycastTarget = false;
  EXPECT_FALSE(GuardAt({100, 100})) << "an element that opts out of ray casts does not block";
}
