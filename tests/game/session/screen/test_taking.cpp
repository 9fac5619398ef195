// Taking the presented tool (stock and water checks), putting it back, and going back to
// the wall from the rug.
#include "engine/ui/Image.h"
#include "game/tools/ATool.h"
#include "game/ui/UiSeams.h"
#include "tests/game/session/screen/ScreenFixture.h"

using namespace screentest;

namespace {
// The first two paths are built by the fixture's Details, the third is spelled out from the canvas
// root because that button belongs to the gameplay UI, not to the details panel.
const std::string Take = ScreenTest::Details("SelectToolOpt/SelectToolButton");
const std::string PutBack = ScreenTest::Details("SelectToolOpt/SelectNoToolButton");
const std::string BackToWall = "MainCanvas/GamePlayUI/GamePlayUiThings/ChooseToolsButton";
}  // namespace

// One click hands the tool from the wall to the session: the live tool is set, cameras and UI swap
// over, and the wall's copy hides. Those are checked before more time is run; the glide home and
// the closing panel need the wait further down.
TEST_F(ScreenTest, TakingABrushGoesToTheRugWithIt) {
  StartAtWall();
  Present(2);
  // Fetched before the click, so the later checks stay on this brush's wall object whatever
  // CurrentWallTool refers to afterwards.
  WallTools* wall = Screen().CurrentWallTool.Get();
  Click(Take);
  ASSERT_TRUE(Session().CurrentTool);
  EXPECT_EQ(Session().CurrentToolProperties->ToolID, 2);
  EXPECT_TRUE(Popups.empty());
  EXPECT_FALSE(Screen().ToolSelectionAllowed);
  EXPECT_TRUE(Screen().CarpetCleaningCamera->ActiveSelf());
  EXPECT_FALSE(Screen().ToolSelectionCamera->ActiveSelf());
  EXPECT_FALSE(wall->VirtualCam->ActiveSelf());
  EXPECT_FALSE(wall->Object().ActiveSelf());  // it is in the player's hand
  EXPECT_TRUE(Screen().GamePlayUI->ActiveInHierarchy());
  EXPECT_FALSE(Screen().ToolSelectionUI->ActiveInHierarchy());
  EXPECT_FALSE(Screen().ButtonScroll->ActiveSelf());
  EXPECT_TRUE(Screen().ProgressBar->ActiveInHierarchy());
  EXPECT_FALSE(Session().CheckToolAmount);
  EXPECT_EQ(Screen().CurrentToolImage->sprite->Name, Record(2).ToolPic);
  // The hidden wall object must still end at DefaultPos, or it would come back out of place when
  // the tool is returned.
  Seconds(0.4f);
  EXPECT_EQ(wall->Object().GetTransform().LocalPosition, wall->DefaultPos);
  EXPECT_FALSE(Screen().ToolDetailsPanel->ActiveSelf());
}

TEST_F(ScreenTest, TheWaterPipeIsRefusedWhenTheTankIsLowWhateverItsOwnStock) {
  StartAtWall();
  // Its own stock of 50 is far above the minimum of 1 while the tank holds 0.5, so a refusal can
  // only come from reading the tank.
  Record(0).OwnedAmount = 50;
  Record(0).MinRequiredAmount = 1;
  Player().AvailableWaterCapacity = 0.5f;
  Present(0);
  Click(Take);
  EXPECT_EQ(Popups, std::vector<int>{10});
  EXPECT_FALSE(Session().CurrentTool);
  EXPECT_TRUE(Screen().ToolSelectionAllowed);
  EXPECT_TRUE(Screen().ToolSelectionUI->ActiveInHierarchy());
  // With water in the tank the same pipe is taken, its own stock not counted.
  Record(0).OwnedAmount = 0;
  // The tank now holds exactly the minimum, which is enough, while the pipe's own stock of 0 would
  // fail the same test.
  Player().AvailableWaterCapacity = 1;
  Click(Take);
  ASSERT_TRUE(Session().CurrentTool);
  EXPECT_EQ(Session().CurrentToolProperties->ToolType, TType::WaterPipe);
  // Popups gathers over the whole test, so a single 10 here means the second click raised nothing
  // new.
  EXPECT_EQ(Popups, std::vector<int>{10});
}

TEST_F(ScreenTest, ASoapBelowItsMinimumIsRefused) {
  StartAtWall();
  // Half a millilitre short: an amount rounded to 10 before the comparison would let the soap
  // through. The full tank must not help either, since soap is judged by its own stock.
  Record(1).OwnedAmount = 9.5f;
  Record(1).MinRequiredAmount = 10;
  Player().AvailableWaterCapacity = 100;
  Present(1);
  const glm::vec3 forward = Screen().CurrentWallTool->Object().GetTransform().LocalPosition;
  Click(Take);
  EXPECT_EQ(Popups, std::vector<int>{10});
  EXPECT_FALSE(Session().CurrentTool);
  // The refusal stops the screen's glides: the tool stays where it was.
  Seconds(0.5f);
  EXPECT_EQ(Screen().CurrentWallTool->Object().GetTransform().LocalPosition, forward);
}

TEST_F(ScreenTest, PuttingBackReturnsTheToolToItsPeg) {
  StartAtWall();
  Present(3);
  WallTools* wall = Screen().CurrentWallTool.Get();
  // Presenting a tool locks the choice of others. Without this check, finding canSelectTool true
  // after the click would prove nothing.
  ASSERT_FALSE(Player().canSelectTool);
  Click(PutBack);
  EXPECT_FALSE(wall->VirtualCam->ActiveSelf());
  EXPECT_TRUE(Player().canSelectTool);
  EXPECT_TRUE(Screen().ToolSelectionCamera->ActiveSelf());
  Seconds(0.4f);
  EXPECT_EQ(wall->Object().GetTransform().LocalPosition, wall->DefaultPos);
  EXPECT_FALSE(Screen().ToolDetailsPanel->ActiveSelf());
  EXPECT_FALSE(Session().CurrentTool);
}

TEST_F(ScreenTest, BackToTheWallDropsTheToolAndItsProgress) {
  StartAtWall();
  Present(2);
  Click(Take);
  // A handle, not a raw pointer, so that it can still be asked after the click: it reads false
  // once the tool object has been destroyed.
  rw::Handle<ATool> brush = Session().CurrentTool;
  ASSERT_TRUE(brush);
  WallTools* wall = Screen().CurrentWallTool.Get();
  // Switched on by hand so that going back has something to hide; a bar that was already off would
  // pass unnoticed.
  Screen().CompleteToolSideBar->SetActive(true);
  Click(BackToWall);
  EXPECT_FALSE(Session().CurrentTool);
  EXPECT_FALSE(brush);
  EXPECT_FALSE(Screen().CompleteToolSideBar->ActiveSelf());
  EXPECT_TRUE(wall->Object().ActiveSelf());
  EXPECT_TRUE(Screen().ToolSelectionAllowed);
  EXPECT_TRUE(Screen().ToolSelectionCamera->ActiveSelf());
  EXPECT_FALSE(Screen().CarpetCleaningCamera->ActiveSelf());
  EXPECT_TRUE(Screen().ToolSelectionUI->ActiveInHierarchy());
  EXPECT_FALSE(Screen().GamePlayUI->ActiveInHierarchy());
  EXPECT_TRUE(Player().canSelectTool);
  EXPECT_FALSE(Listed().empty());
  // The same brush again is a new tool object: its count starts afresh.
  Click(ListButton(2));
  // The list click only starts the tool coming forward, so the test gives the glide time to finish
  // before taking it.
  Seconds(0.4f);
  Click(Take);
  ASSERT_TRUE(Session().CurrentTool);
  EXPECT_EQ(CarpetHandler::instance->SurfaceAreaUsed, 0);
}

TEST_F(ScreenTest, TakingAToolAfterTheDustWasRemovedHidesTheDust) {
  StartAtWall();
  rw::SceneObject* dust = World->CreateObject("Dust");
  CarpetHandler::instance->DustParticles.Reset(dust);
  Present(2);
  Click(Take);
  // With no hand vacuum among the used kinds yet, taking a tool leaves the dust visible.
  EXPECT_TRUE(dust->ActiveSelf());
  Click(BackToWall);
  // Pushed by hand in place of covering the rug with a hand vacuum. The dust is hidden by the next
  // Take, which is why a second tool is presented and taken.
  CarpetHandler::instance->TotalToolUsedInSession.push_back(TType::HandVacuum);
  Present(3);
  Click(Take);
  EXPECT_FALSE(dust->ActiveSelf());
}

TEST_F(ScreenTest, TheWaterGaugeFollowsTheTankWhileAWaterToolIsInHand) {
  StartAtWall();
  Player().WaterCapacity = 100;
  Player().AvailableWaterCapacity = 50;
  // The bar's parent is what gets shown and hidden, so the frame around the level disappears
  // together with it.
  rw::SceneObject* gauge = Screen().WaterLevel->Object().Parent();
  Present(2);
  Click(Take);
  Frames(2);
  EXPECT_FALSE(gauge->ActiveSelf());
  Click(BackToWall);
  Present(0);
  Click(Take);
  Frames(1);
  EXPECT_TRUE(gauge->ActiveSelf());
  const float early = Screen().WaterLevel->fillAmount;
  EXPECT_GT(early, 0.0f);
  // After one frame the level has left 0 but not reached 50 / 100 = 0.5, which shows that it eases
  // towards its target instead of jumping there.
  EXPECT_LT(early, 0.5f);
  Seconds(4);
  EXPECT_NEAR(Screen().WaterLevel->fillAmount, 0.5f, 0.01f);
  // An empty tank of no capacity reads empty rather than dividing by zero.
  Player().WaterCapacity = 0;
  Seconds(4);
  EXPECT_NEAR(Screen().WaterLevel->fillAmount, 0.0f, 0.01f);
}

// The not-enough-stock popup's button leads back to the tool choice with the list up.
TEST_F(ScreenTest, TheStockPopupsButtonReturnsToTheToolChoice) {
  StartAtWall();
  Record(1).OwnedAmount = 0;
  Present(1);
  Click(Take);
  ASSERT_EQ(Popups, std::vector<int>{10});
  ASSERT_TRUE(UiSeams::OpenToolWall);
  // Hidden by hand, so that finding the list active below proves the callback brought it up.
  Screen().ButtonScroll->SetActive(false);
  UiSeams::OpenToolWall();
  EXPECT_TRUE(Screen().ToolSelectionUI->ActiveInHierarchy());
  EXPECT_TRUE(Screen().ButtonScroll->ActiveInHierarchy());
  EXPECT_TRUE(Screen().ToolSelectionAllowed);
  EXPECT_FALSE(Listed().empty());
  // Gone with the scene.
  World->LoadSceneNow(0);
  // The callback leads to this screen's tool choice, so left in place it would outlive the screen
  // it acts on.
  EXPECT_FALSE(UiSeams::OpenToolWall);
}
