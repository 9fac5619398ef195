// The first scene's menu: its side buttons call their screens' seams, and show greyed out
// while a screen is not in the build; the next-rug choice.
#include <gtest/gtest.h>

#include "content/shop/WorkshopFront.h"
#include "engine/ui/Button.h"
#include "game/ui/MainMenu.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
struct Menu : uitest::UiGameFixture {
  void SetUp() override {
    UiGameFixture::SetUp();
    World.Destroy(Canvas);  // the front brings its own
    Frame();
  }
  rw::Button* ButtonNamed(const std::string& name) {
    rw::SceneObject* o = World.Find("MainCanvas/MenuPanel/" + name);
    return o ? o->GetComponent<rw::Button>() : nullptr;
  }
};
}  // namespace

TEST_F(Menu, SideButtonsCallTheirScreensAndAreGreyedWithoutThem) {
  UiSeams::OpenSettings = {};  // no settings panel in this build
  content::BuildWorkshopFront();
  Frame();
  for (const char* name : {"HintsButton", "ToolShopButton", "SettingsButton"}) ASSERT_NE(ButtonNamed(name), nullptr);
  EXPECT_TRUE(ButtonNamed("HintsButton")->interactable);
  EXPECT_TRUE(ButtonNamed("ToolShopButton")->interactable);
  EXPECT_FALSE(ButtonNamed("SettingsButton")->interactable);
  Tap(ButtonNamed("HintsButton")->Object());
  Tap(ButtonNamed("ToolShopButton")->Object());
  Tap(ButtonNamed("SettingsButton")->Object());
  EXPECT_EQ(Asked, (std::vector<std::string>{"hints", "tool shop menu 0"}));
  // Without a player there is no rug to start.
  EXPECT_FALSE(ButtonNamed("NextRugButton")->interactable);
}
