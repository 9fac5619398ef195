// The scrollable tool list and its family filter.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/session/screen/ScreenFixture.h"

using namespace screentest;

namespace {
// The available tools of one family, in catalogue order (the water tank is never listed).
std::vector<int> OfFamily(GameHandler& player, std::optional<BaseToolType> family) {
  // The expected list comes from the player's own records. An empty family lets every family
  // through, and a record whose ToolUnlocked is not 1 is left out.
  std::vector<int> ids;
  for (const ToolClen& t : player.CleaningTool)
    if (t.ToolUnlocked == 1 && t.ToolType != TType::WaterCapacity && (!family || t._baseToolType == *family))
      ids.push_back(t.ToolID);
  return ids;
}
}  // namespace

// Numbers 0 to 4 each pick one family, 5 and 99 give the whole list, and the other numbers tried
// give an empty one. Everything is unlocked first so that no family is cut short by a locked tool.
TEST_F(ScreenTest, FilterNumbersListTheirFamilies) {
  for (ToolClen& t : Player().CleaningTool) t.ToolUnlocked = 1;
  StartAtWall();
  const std::pair<int, BaseToolType> table[] = {{0, BaseToolType::Scrub},
                                                {1, BaseToolType::Wiper},
                                                {2, BaseToolType::Soap},
                                                {3, BaseToolType::Water},
                                                {4, BaseToolType::Brush}};
  for (auto [number, family] : table) {
    Screen().SetAllAvailableToolScroll(number);
    EXPECT_EQ(Listed(), OfFamily(Player(), family)) << "filter " << number;
  }
  // The brushes are number 4, not 1: the scrub brush is there and no squeegee is.
  Screen().SetAllAvailableToolScroll(4);
  // Ids are written out here because the loop above takes the family from the records on the
  // expected side: a tool filed under the wrong family could agree with itself there, but not with
  // these lists.
  EXPECT_EQ(Listed(), (std::vector<int>{2, 10, 12, 17}));
  Screen().SetAllAvailableToolScroll(1);
  EXPECT_EQ(Listed(), (std::vector<int>{3, 11, 13, 14}));

  Screen().SetAllAvailableToolScroll(5);
  EXPECT_EQ(Listed(), OfFamily(Player(), std::nullopt));
  // Emptied first, so a "99" found in the log must come from the call that follows.
  Log.Clear();
  Screen().SetAllAvailableToolScroll(99);
  EXPECT_EQ(Listed(), OfFamily(Player(), std::nullopt));
  EXPECT_TRUE(Log.Contains("99"));
  // The list was full after 99, so an empty result shows that an unknown number clears the old
  // buttons instead of leaving them up.
  for (int other : {6, 7, 42, -1}) {
    Screen().SetAllAvailableToolScroll(other);
    EXPECT_TRUE(Listed().empty()) << "filter " << other;
  }
}

TEST_F(ScreenTest, RefillingTheListReplacesItsButtons) {
  StartAtWall();
  // The unfiltered list as the wall first shows it, kept to prove that 99 restores the same tools
  // in the same order after a filter.
  const std::vector<int> all = Listed();
  ASSERT_FALSE(all.empty());
  rw::SceneObject* content = Screen().ButtonScrollContent.Get();
  Screen().SetAllAvailableToolScroll(4);
  Frames(1);  // the old buttons go at the end of the frame
  // Counted only after the frame has ended; before that, the content still holds the outgoing
  // buttons beside the new ones and the number would be too high.
  EXPECT_EQ(content->GetTransform().ChildCount(), static_cast<int>(Listed().size()));
  Screen().SetAllAvailableToolScroll(99);
  Frames(1);
  EXPECT_EQ(content->GetTransform().ChildCount(), static_cast<int>(all.size()));
  EXPECT_EQ(Listed(), all);
}

TEST_F(ScreenTest, TheFilterOpensAndAChoiceClosesIt) {
  StartAtWall();
  Click(Wall("ButtonScroll/FilterButton"));
  EXPECT_TRUE(Screen().Opened);
  // The flag and the animation state change with the click itself, while the options are looked at
  // only once the animation has had 0.4 s to run.
  EXPECT_TRUE(Screen().ToolsFilterAnimator->IsInState("ToolsFilterAnim"));
  Seconds(0.4f);
  ASSERT_TRUE(Screen().FilterOptions->ActiveInHierarchy());
  EXPECT_EQ(Screen().FilterOptionsButton->GetComponent<rw::Image>()->sprite->Name, Screen().FilterOpen);

  Click(Wall("ButtonScroll/Filter/FilterOptions/Filter4"));
  // A choice does two things at once: it closes the filter and refills the list with the chosen
  // family. Only the hiding of the options waits for the animation.
  EXPECT_FALSE(Screen().Opened);
  EXPECT_EQ(Listed(), OfFamily(Player(), BaseToolType::Brush));
  EXPECT_EQ(Screen().FilterOptionsButton->GetComponent<rw::Image>()->sprite->Name, Screen().FilterClose);
  Seconds(0.4f);
  // The close animation hides the options at its end.
  EXPECT_FALSE(Screen().FilterOptions->ActiveInHierarchy());

  // The filter button closes an open filter too.
  Click(Wall("ButtonScroll/FilterButton"));
  // The first click opened the filter again, and this wait lets the opening finish, so the second
  // click is a close from the fully open state.
  Seconds(0.4f);
  Click(Wall("ButtonScroll/FilterButton"));
  EXPECT_FALSE(Screen().Opened);
  Seconds(0.4f);
  EXPECT_FALSE(Screen().FilterOptions->ActiveInHierarchy());

  // Refilling the list with the filter closed does not flash the options over it.
  Screen().SetAllAvailableToolScroll(99);
  // Gives an animator restarted by the refill a chance to act; checked at once, options that flash
  // up a frame later would be missed.
  Frames(2);
  EXPECT_FALSE(Screen().FilterOptions->ActiveInHierarchy());
}

TEST_F(ScreenTest, AButtonShowsItsToolAndPresentsIt) {
  StartAtWall();
  ToolButtonScript* brush = nullptr;
  for (auto& b : Screen().TempAvailable)
    if (b && b->ToolNum == 2) brush = b.Get();
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->ToolName->text, "Scrub Brush");
  ASSERT_TRUE(brush->ToolImage->sprite);
  EXPECT_EQ(brush->ToolImage->sprite->Name, Record(2).ToolPic);

  Present(2);
  EXPECT_EQ(Screen().CurrentWallTool->ToolNum, 2);
  EXPECT_TRUE(Screen().CurrentWallTool->VirtualCam->ActiveSelf());
  EXPECT_TRUE(Screen().ToolDetailsPanel->ActiveInHierarchy());
  // No wait is needed: by the time Present returns, the glide has ended at SelectedPos.
  EXPECT_EQ(Screen().CurrentWallTool->Object().GetTransform().LocalPosition, Screen().CurrentWallTool->SelectedPos);
  EXPECT_FALSE(Player().canSelectTool);

  // Another button puts the first tool back at once and presents its own.
  WallTools* first = Screen().CurrentWallTool.Get();
  // Presenting a second tool has to undo the first, because CurrentWallTool holds just one and
  // nothing would be left to send the earlier tool home.
  Present(3);
  EXPECT_EQ(Screen().CurrentWallTool->ToolNum, 3);
  EXPECT_FALSE(first->VirtualCam->ActiveSelf());
  EXPECT_EQ(first->Object().GetTransform().LocalPosition, first->DefaultPos);
  EXPECT_TRUE(Screen().ToolDetailsPanel->ActiveInHierarchy());
  EXPECT_EQ(Screen().ToolNameText->text, "Wiper");
}

TEST_F(ScreenTest, NothingComesForwardDuringTheOpening) {
  StartSession();
  // Called straight on the wall tool while the opening still runs. Half a second is longer than
  // the glides elsewhere in these tests take, so an accepted call would have moved it.
  Screen().FindWallTool(2)->ShowToolDec();
  Seconds(0.5f);
  EXPECT_FALSE(Screen().CurrentWallTool);
  EXPECT_EQ(Screen().FindWallTool(2)->Object().GetTransform().LocalPosition, Screen().FindWallTool(2)->DefaultPos);
}

TEST_F(ScreenTest, InTheTutorialTheMudRemoverLeadsTheListAndPicksAreReported) {
  // Record and tutorial flag are set before the scene loads, so that both are already there when
  // the list is first built.
  Record(26).ToolUnlocked = 1;
  Record(26).OwnedAmount = 1;
  Player().Tutorial = true;
  World->LoadSceneNow(1);
  std::vector<int> objectives;
  // Hooked before the opening has run out, so a report made as it ends would also land in
  // objectives and upset the exact comparison below.
  SessionSeams::TutorialObjective = [&](int n) { objectives.push_back(n); };
  Seconds(GamePlayCanvas::OpeningSeconds + 0.2f);
  ASSERT_TRUE(GamePlayCanvas::instance);
  rw::SceneObject* content = Screen().ButtonScrollContent.Get();
  ASSERT_GT(content->GetTransform().ChildCount(), 1);
  // Catalogue order would put the lower ids first, so finding 26 at the top shows that the
  // tutorial moved it there.
  EXPECT_EQ(content->GetTransform().Child(0)->Object().Name(), "ToolListButton26");

  Session().TutorialHalfs = 0;
  Screen().PresentWallTool(2);
  Screen().PresentWallTool(26);
  Session().TutorialHalfs = 1;
  Screen().PresentWallTool(2);
  Screen().PresentWallTool(26);  // the second pass does not ask for the mud remover
  // Four picks but three reports, in this order: the pick of 26 with TutorialHalfs at 1 adds none.
  EXPECT_EQ(objectives, (std::vector<int>{31, 64, 72}));
}
