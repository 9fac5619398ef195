// The opening, the eye button, the wall tools that come and go with the catalogue, the
// hint button and the tool-complete side bar.
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiSeams.h"
#include "tests/game/session/screen/ScreenFixture.h"

using namespace screentest;

TEST_F(ScreenTest, TheOpeningEndsOnTheWallAfterSixSeconds) {
  StartSession();
  rw::Animator* opening = Screen().CarpetCleaningCamera->GetComponent<rw::Animator>();
  ASSERT_TRUE(opening);
  // Together with the 0.2 s further down this brackets the end: at 5.9 s the opening still holds
  // the camera and the wall is hidden, at 6.1 s both have changed over.
  Seconds(5.9f);
  EXPECT_FALSE(Screen().ToolSelectionAllowed);
  EXPECT_TRUE(opening->Enabled());
  EXPECT_FALSE(Screen().ToolSelectionUI->ActiveInHierarchy());
  Seconds(0.2f);
  EXPECT_TRUE(Screen().ToolSelectionAllowed);
  EXPECT_FALSE(opening->Enabled());
  EXPECT_TRUE(Screen().ToolSelectionUI->ActiveInHierarchy());
  EXPECT_TRUE(Screen().ToolSelectionCamera->ActiveSelf());
  EXPECT_FALSE(Listed().empty());
  EXPECT_EQ(Screen().CoinsShow->text, std::to_string(Player().Coins));
  EXPECT_EQ(Screen().GemsShow->text, std::to_string(Player().Gems));
}

TEST_F(ScreenTest, TheEyeTwiceRestoresTheControls) {
  StartAtWall();
  // The eye button belongs to the play interface, so a tool is picked first; Click fails on an
  // element that is hidden.
  Present(2);
  Click(Details("SelectToolOpt/SelectToolButton"));
  const std::string eye = "MainCanvas/GamePlayUI/ShowUnShowButton";
  Click(eye);
  EXPECT_FALSE(Screen().ShowUnShow);
  EXPECT_FALSE(Screen().GamePlayUiThings->ActiveSelf());
  EXPECT_EQ(Screen().ShowUnShowButton->sprite->Name, Screen().CloseEye);
  Click(eye);
  EXPECT_TRUE(Screen().ShowUnShow);
  EXPECT_TRUE(Screen().GamePlayUiThings->ActiveSelf());
  EXPECT_EQ(Screen().ShowUnShowButton->sprite->Name, Screen().OpenEye);
}

TEST_F(ScreenTest, WallToolsOfToolsNotOwnedAreHiddenAndComeBackWhenBought) {
  StartSession();
  Frames(8);  // past the 0.1 s each wall tool waits
  // Guards the premise: if the starting player already owned tool 5, the purchase below would
  // prove nothing.
  ASSERT_EQ(Record(5).ToolUnlocked, 0);
  EXPECT_FALSE(Screen().FindWallTool(5)->Object().ActiveSelf());
  EXPECT_TRUE(Screen().FindWallTool(2)->Object().ActiveSelf());
  // Compares addresses: the wall tool refers to the player's own record and not to a copy, so a
  // change to the record is visible through it.
  EXPECT_EQ(Screen().FindWallTool(2)->ThisTool, &Record(2));
  // What the tool shop does when it closes after a purchase.
  Record(5).ToolUnlocked = 1;
  // Setting the flag alone is not the whole purchase; the list of available tools and then the
  // wall are rebuilt from the records, and the frames after that let the wall tools finish their
  // wait again.
  Session().SetAvailableTools();
  Session().SetAllWallTools();
  Frames(8);
  EXPECT_TRUE(Screen().FindWallTool(5)->Object().ActiveSelf());
  EXPECT_TRUE(Screen().FindWallTool(2)->Object().ActiveSelf());
  // Tool 7 was not bought, which shows that the refresh goes by ownership and does not simply show
  // everything.
  EXPECT_FALSE(Screen().FindWallTool(7)->Object().ActiveSelf());
}

TEST_F(ScreenTest, TheHintButtonAsksForTheHintPanel) {
  StartAtWall();
  int asked = 0;
  UiSeams::OpenHintPanel = [&asked] { ++asked; };
  const int coins = Player().Coins;
  Click(Wall("WallBar/HintButton"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Player().Coins, coins) << "hints are never paid for with coins";
}

TEST_F(ScreenTest, TheRugSurfaceShowsAndHidesTheSideBar) {
  StartAtWall();
  // SetUp empties the session's seams, so a hook found here was installed after that, while the
  // session was being set up.
  ASSERT_TRUE(SessionSeams::SetCompleteToolSideBar);
  SessionSeams::SetCompleteToolSideBar(true);
  EXPECT_TRUE(Screen().CompleteToolSideBar->ActiveSelf());
  SessionSeams::SetCompleteToolSideBar(false);
  EXPECT_FALSE(Screen().CompleteToolSideBar->ActiveSelf());
}

TEST_F(ScreenTest, AClickOnTheWallPresentsThatTool) {
  StartAtWall();
  Seconds(1);  // the camera has reached the wall view
  rw::SceneObject* model = Screen().FindWallTool(3)->Object().FindChild("Model");
  ASSERT_TRUE(model);
  // The model hangs in the 3D scene and has no interface rectangle to click, so its position is
  // projected to the pixel where the main camera sees it. This only holds once the camera has
  // stopped moving.
  const glm::vec3 p = rw::Camera::Main()->WorldToScreenPoint(model->GetTransform().Position());
  Frame([&] {
    rw::InputFeed::PointerMove({p.x, p.y});
    rw::InputFeed::PointerButton(0, true);
  });
  // The button goes down in one frame and up in the next, with the pointer left in place, which
  // makes a full click.
  Frame([] { rw::InputFeed::PointerButton(0, false); });
  ASSERT_TRUE(Screen().CurrentWallTool);
  EXPECT_EQ(Screen().CurrentWallTool->ToolNum, 3);
  EXPECT_TRUE(Screen().CurrentWallTool->VirtualCam->ActiveSelf());
}

TEST_F(ScreenTest, LeavingReturnsToTheMenuWithoutRewards) {
  StartAtWall();
  const int coins = Player().Coins;
  Click(Wall("WallBar/MenuButton"));
  Frames(1);
  EXPECT_EQ(World->ActiveSceneIndex(), 0);
  EXPECT_EQ(Player().Coins, coins);
  // The canvas has to give up its static instance when its scene goes, or code in the menu would
  // still find a screen that no longer exists.
  EXPECT_FALSE(GamePlayCanvas::instance);
}

TEST_F(ScreenTest, TheEndPanelHasTheScreenToItself) {
  StartAtWall();
  // Brings the play interface up first, so that its disappearance below is caused by the end
  // panel.
  Present(2);
  Click(Details("SelectToolOpt/SelectToolButton"));
  // The end sequence opens its panel under the screen's canvas and hands it over.
  rw::SceneObject* panel = World->CreateObject("EndGamePlanel", Screen().CanvasMain.Get());
  panel->AddComponent<rw::RectTransform>()->Fill();
  panel->SetActive(false);
  Screen().EndGamePlanel.Reset(panel);
  // A frame with the panel handed over but inactive shows that only an open panel clears the
  // screen, not the reference itself.
  Frames(1);
  EXPECT_TRUE(Screen().GamePlayUI->ActiveInHierarchy());
  panel->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Screen().GamePlayUI->ActiveInHierarchy());
  EXPECT_FALSE(Screen().ToolSelectionUI->ActiveInHierarchy());
  EXPECT_FALSE(Screen().ProgressBar->ActiveInHierarchy());
  EXPECT_FALSE(Screen().CoinsShow->Object().ActiveInHierarchy());
  EXPECT_FALSE(Screen().ToolSelectionAllowed);
  rw::Transform& t = panel->GetTransform();
  EXPECT_EQ(t.SiblingIndex(), t.Parent()->ChildCount() - 1);
}

// A kind whose template is not in yet hangs a neutral shape, and its own model as soon
// as the template is registered.
TEST_F(ScreenTest, AWallToolPicksUpItsModelOnceItsTemplateIsRegistered) {
  // Both fields are set before the session loads: a locked tool would be hidden on the wall, and
  // the unregistered path is what makes the wall fall back to the neutral shape.
  Record(5).ToolUnlocked = 1;
  Record(5).ToolPrefab = "Tools/ArrivesLater";
  StartAtWall();
  rw::SceneObject* model = Screen().FindWallTool(5)->Object().FindChild("Model");
  ASSERT_TRUE(model);
  auto* renderer = model->GetComponent<rw::MeshRenderer>();
  const rw::MeshPtr placeholder = renderer->SharedMesh;
  ASSERT_TRUE(placeholder);
  // Static, so the lambda below can return it without a capture and the mesh outlives this test
  // along with the registration.
  static rw::MeshPtr later = rw::MeshBuilder().Cube({0.3f, 0.1f, 0.3f}).Build("Later");
  ASSERT_NE(placeholder, later);
  content::tools::RegisterTool(
      *World, "Tools/ArrivesLater", [] { return later; }, [](rw::SceneObject&) {});
  Seconds(1.2f);
  // The renderer pointer dates from before the registration, so the mesh must be swapped on the
  // existing model; replacing the model object would not satisfy this.
  EXPECT_EQ(renderer->SharedMesh, later);
  // Every other wall tool with a template carries its kind's own mesh.
  EXPECT_EQ(Screen().FindWallTool(2)->Object().FindChild("Model")->GetComponent<rw::MeshRenderer>()->SharedMesh,
            content::ToolModelMesh("Tools/Brush"));
}
