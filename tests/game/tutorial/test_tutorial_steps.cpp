// The objective table the gameplay tutorial runs on: the kinds, actions and triggers that
// the session screen and the rug surface rely on.
#include <gtest/gtest.h>

#include "game/tutorial/TutorialSteps.h"

using namespace TutorialSteps;

// Reads the tutorial's objective table in three ways. Sample rows are checked by objective number,
// each tool and pass is turned into its tap and cover objectives, and the timed rows are counted
// along with the wait and blocking rules of their actions. The expected numbers are fixed here, so
// inserting an objective shifts the later ones, and these tables must change with it.
TEST(TutorialSteps, ObjectivesHaveTheirKindsAndActions) {
  struct Case {
    int n;
    Kind kind;
    Action action;
    // Only Action::Filter rows carry a filter value; the others hold -1.
    int filter;
  };
  const Case cases[] = {
      {1, Kind::Plain, Action::None, -1},          {10, Kind::Timed, Action::OpenWallFirst, -1},
      {13, Kind::Timed, Action::Filter, Scrub},    {16, Kind::Timed, Action::UseTool, -1},
      {19, Kind::Toggle, Action::None, -1},        {20, Kind::Timed, Action::OpenWall, -1},
      {22, Kind::Timed, Action::Filter, Soap},     {30, Kind::Timed, Action::Filter, Brush},
      {38, Kind::Timed, Action::Filter, Water},    {46, Kind::Timed, Action::Filter, Wiper},
      {52, Kind::Plain, Action::None, -1},         {53, Kind::Timed, Action::OpenHints, -1},
      {55, Kind::Button, Action::RevealHint, -1},  {57, Kind::Button, Action::CloseHints, -1},
      {59, Kind::Timed, Action::OpenShop, -1},     {60, Kind::Button, Action::BuyMudRemover, -1},
      {61, Kind::Button, Action::CloseShop, -1},   {63, Kind::Timed, Action::Filter, Soap},
      {68, Kind::Toggle, Action::None, -1},        {84, Kind::Toggle, Action::None, -1},
      {89, Kind::Timed, Action::UseTool, -1},      {91, Kind::Timed, Action::End, -1},
      {92, Kind::Last, Action::None, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(At(c.n).kind, c.kind);
    EXPECT_EQ(At(c.n).action, c.action);
    EXPECT_EQ(At(c.n).filter, c.filter);
  }
}

TEST(TutorialSteps, EachToolAndPassHasOneTapAndOneCover) {
  struct Case {
    TType tool;
    bool second;
    // A 0 in either place means that this tool has no such objective in this pass; real objectives
    // count from 1.
    int tap, cover;
  };
  const Case cases[] = {
      {TType::DustRemoval, false, 14, 17}, {TType::Shampoo, false, 23, 25},  {TType::Brush, false, 31, 33},
      {TType::WaterPipe, false, 39, 41},   {TType::Wiper, false, 47, 49},    {TType::MudStainRemoval, false, 64, 66},
      {TType::Brush, true, 72, 74},        {TType::WaterPipe, true, 80, 82}, {TType::Wiper, true, 88, 90},
      // The second pass has no shampoo or dust lesson, the first no second brush.
      {TType::Shampoo, true, 0, 0},        {TType::DustRemoval, true, 0, 0}, {TType::Vacuum, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Folds both keys into one number for the failure message: a tool of value 4 in the second
    // pass is traced as 41.
    SCOPED_TRACE(static_cast<int>(c.tool) * 10 + c.second);
    EXPECT_EQ(TapObjective(c.tool, c.second), c.tap);
    EXPECT_EQ(CoverObjective(c.tool, c.second), c.cover);
  }
}

TEST(TutorialSteps, OnlyTheEndWaitsWithoutTheBlocker) {
  EXPECT_FLOAT_EQ(WaitOf(Action::End), 7.0f);
  EXPECT_FALSE(Blocks(Action::End));
  for (Action a : {Action::OpenWall, Action::OpenFilter, Action::Filter, Action::UseTool, Action::OpenHints,
                   Action::OpenShop})
    EXPECT_TRUE(Blocks(a));
  int timed = 0;
  // Objectives run from 1 to Count inclusive, and each true comparison adds 1.
  for (int n = 1; n <= Count; ++n) timed += At(n).kind == Kind::Timed;
  EXPECT_EQ(timed, 39);
}
