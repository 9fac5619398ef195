// The city tutorial: its nine panels, the tutorial house, and what the tutorial switches off.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/camera/CameraMovementCity.h"
#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/city/TutorialCityScene.h"
#include "game/tutorial/TutorialCardFrame.h"
#include "game/city/TutorialHouseInstance.h"
#include "game/session/CarpetHandler.h"
#include "tests/game/city/CityFixture.h"

namespace citytest {
namespace {

// Steps through the city tutorial by calling the handlers of its panels and reading which panel is
// up, where 0 means none. Timed steps are checked on both sides of their wait, and the scene's
// other parts, such as the camera drag, the leave buttons and the job panel, are checked along the
// way. The highlight test repeats the walk at three window sizes and compares the card's screen
// rectangle with that of the button it points at.
struct CityTutorial : CityFixture {
  TutorialCityScene* Tutorial() { return TutorialCityScene::instance.Get(); }
};

TEST_F(CityTutorial, OutsideTheTutorialNothingOfItShows) {
  OpenCity(0);
  EXPECT_FALSE(TutorialCityScene::instance);
  EXPECT_FALSE(Shown(Screen()->TutorialHouse->ExclaimationObj));
  EXPECT_TRUE(Screen()->MainCam->GetComponent<CameraMovementCity>()->Enabled());
  EXPECT_TRUE(Shown(Screen()->LeaveButtons));
}

TEST_F(CityTutorial, WalksFromTheHouseToTheJobPanelsToolsTab) {
  OpenCity(0, true);
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Tutorial()->ShownPanel(), 1);
  EXPECT_TRUE(Shown(Screen()->TutorialHouse->ExclaimationObj));
  EXPECT_FALSE(Screen()->MainCam->GetComponent<CameraMovementCity>()->Enabled()) << "no drag or pinch";
  EXPECT_FALSE(Shown(Screen()->LeaveButtons));
  Tutorial()->Obj1Button();
  EXPECT_EQ(Tutorial()->ShownPanel(), 2);
  // Panel 2: the flight to the tutorial house, the story one blend later, panel 3 at 2 s.
  Tutorial()->Obj2Button();
  EXPECT_EQ(Tutorial()->ShownPanel(), 0);
  EXPECT_TRUE(Screen()->Inspecting);
  EXPECT_TRUE(Shown(Screen()->TutorialHouse->Cam));
  EXPECT_FALSE(Shown(Screen()->TutorialHouse->ExclaimationObj));
  Seconds(Blend() + 0.05f);
  EXPECT_TRUE(Shown(Screen()->InfoPanel));
  EXPECT_EQ(Screen()->CarpetDescrition->text, Player().TutorialCarpet->CarpetStory);
  EXPECT_EQ(Tutorial()->ShownPanel(), 0);
  // Together with the wait above this comes to Obj2Wait plus 0.05 s, just past the moment panel 3
  // is due. It relies on the blend being shorter than Obj2Wait.
  Seconds(TutorialCityScene::Obj2Wait - Blend());
  EXPECT_EQ(Tutorial()->ShownPanel(), 3);
  Tutorial()->Obj3Button();
  EXPECT_EQ(Tutorial()->ShownPanel(), 4);
  // The house panel's go button opens the job panel and moves the tutorial on after 0.75 s.
  Screen()->LetsGoButtonFunc();
  Screen()->LetsGoTutorialButton();
  EXPECT_TRUE(CityCarpetInfoPanelScript::instance);
  // The waits of 0.7 s and 0.1 s bracket the 0.75 s delay: nothing shows at 0.7 s and panel 5 is
  // up at 0.8 s.
  Seconds(0.7f);
  EXPECT_EQ(Tutorial()->ShownPanel(), 0);
  Seconds(0.1f);
  EXPECT_EQ(Tutorial()->ShownPanel(), 5);
  // Pressed again later, the go button does not step the tutorial back.
  Screen()->LetsGoTutorialButton();
  // One second is longer than the 0.75 s delay, so a wait started again by this press would have
  // ended and shown its effect.
  Seconds(1);
  EXPECT_EQ(Tutorial()->ShownPanel(), 5);
  Tutorial()->Obj5Button();
  EXPECT_TRUE(Shown(CityCarpetInfoPanelScript::instance->DefectsPanel));
  Tutorial()->Obj6Button();
  EXPECT_TRUE(Shown(CityCarpetInfoPanelScript::instance->ToolsRequiredPanel)) << "panel 6 opens the tools tab";
  EXPECT_EQ(Tutorial()->ShownPanel(), 7);
  Tutorial()->Obj7Button();
  Tutorial()->Obj8Button();
  EXPECT_EQ(Tutorial()->ShownPanel(), 9);
  Seconds(5);
  EXPECT_EQ(Tutorial()->ShownPanel(), 9) << "the last panel stays until the session loads";
}

TEST_F(CityTutorial, TheHighlightFramesTheElementItNamesAtAnyWindowSize) {
  for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}, glm::ivec2{1024, 768}}) {
    // The size has to change between TearDown and SetUp, so that the new World is built for it.
    // Comparing widths is enough because the three sizes differ in width.
    if (size.x != W) {
      TearDown();
      W = size.x;
      H = size.y;
      SetUp();
    }
    OpenCity(0, true);
    Tutorial()->Obj1Button();
    Tutorial()->Obj2Button();
    Seconds(TutorialCityScene::Obj2Wait + 0.1f);
    Tutorial()->Obj3Button();
    Frames(2);
    auto* card = Tutorial()->Panel(4)->GetComponentInChildren<TutorialCardFrame>();
    ASSERT_NE(card, nullptr);
    // Both rectangles are read after one layout at the current size, so they can be compared
    // directly.
    rw::UI::Layout(W, H);
    EXPECT_TRUE(card->FramesTarget()) << size.x;
    const rw::UIRect f = card->Object().GetComponent<rw::RectTransform>()->ScreenRect();
    const rw::UIRect* frame = &f;
    const rw::UIRect go = Screen()->LetsGoButton->GetComponent<rw::RectTransform>()->ScreenRect();
    ASSERT_GT(go.W, 0);
    EXPECT_LE(frame->X, go.X) << size.x;
    EXPECT_LE(frame->Y, go.Y) << size.x;
    EXPECT_GE(frame->X + frame->W, go.X + go.W) << size.x;
    EXPECT_GE(frame->Y + frame->H, go.Y + go.H) << size.x;
    // For a button at X 100 and 200 wide, the frame must start at 100 or before, end at 300 or
    // after, and stay under 300 wide.
    EXPECT_LT(frame->W, go.W * 1.5f) << "round the button, not the screen";
  }
}

}  // namespace
}  // namespace citytest
