// The details panel's stock line, chosen by the presented tool's catalogue ToolID.
#include "engine/ui/Text.h"
#include "tests/game/session/screen/ScreenFixture.h"

using namespace screentest;

namespace {
struct StockCase {
  int Id;
  float Owned;  // the record's OwnedAmount (water rows read the tank instead)
  float Water;  // the tank's AvailableWaterCapacity
  const char* Caption;
  const char* Value;
  bool CaptionShown, BoxShown, Checked;
};

// Every kind of row of the table, and catalogue tools the table does not name by ID.
const StockCase Cases[] = {
    {0, 50, 37.9f, "Available Water", "37 L ", true, true, true},
    {6, 0, 100, "Available Water", "100 L ", true, true, true},
    {1, 200, 10, "Available Soap", "200 ml ", true, true, true},
    {4, 12.5f, 10, "Available Soap", "12.5 ml ", true, true, true},
    {25, 3, 10, "Available Bottles", "3 ", true, true, true},
    {37, 0.5f, 10, "Available Bottles", "0.5 ", true, true, true},
    {27, 300, 10, "Available Amount", "300ml", true, true, true},
    {30, 0.25f, 10, "Available Amount", "0.25ml", true, true, true},
    {2, 1, 10, "", "", false, false, false},
    {35, 1, 10, "", "", false, false, false},
    // A garden hose drinks from the tank like the water pipe; lanolin soap is a soap.
    {22, 9, 12.2f, "Available Water", "12 L ", true, true, true},
    {16, 40, 10, "Available Soap", "40 ml ", true, true, true},
    // The dust brush is used without stock, like the other brushes.
    {9, 1, 10, "", "", false, false, false},
};
}  // namespace

struct StockLine : ScreenTest, ::testing::WithParamInterface<StockCase> {};

TEST_P(StockLine, ShowsTheRowOfThePresentedTool) {
  const StockCase c = GetParam();
  for (ToolClen& t : Player().CleaningTool) t.ToolUnlocked = 1;
  StartAtWall();
  Record(c.Id).OwnedAmount = c.Owned;
  Player().AvailableWaterCapacity = c.Water;
  Session().CheckToolAmount = false;
  Screen().FindWallTool(c.Id)->ShowToolDec();
  EXPECT_EQ(Screen().ToolAmountPtext->Object().ActiveSelf(), c.CaptionShown);
  if (c.CaptionShown) {
    EXPECT_EQ(Screen().ToolAmountPtext->text, c.Caption);
  }
  EXPECT_EQ(Screen().ToolAmounttext->text, c.Value);
  EXPECT_EQ(Screen().ToolAmounttext->Object().Parent()->ActiveSelf(), c.BoxShown);
  EXPECT_EQ(Session().CheckToolAmount, c.Checked);
  EXPECT_EQ(Screen().ToolNameText->text, Record(c.Id).ToolName);
  EXPECT_EQ(Screen().ToolDiscriptionText->text, Record(c.Id).Discription);
  EXPECT_EQ(Screen().ToolEffectivenessText->text, Record(c.Id).Effectiveness);
}

INSTANTIATE_TEST_SUITE_P(Table, StockLine, ::testing::ValuesIn(Cases),
                         [](const auto& row) { return "Tool" + std::to_string(row.param.Id); });

// The rotary machine and the shop vacuum hide the caption and leave the value as it was.
TEST_F(ScreenTest, MachinesHideTheCaptionAndKeepTheValue) {
  for (ToolClen& t : Player().CleaningTool) t.ToolUnlocked = 1;
  StartAtWall();
  Record(1).OwnedAmount = 200;
  Screen().FindWallTool(1)->ShowToolDec();
  ASSERT_EQ(Screen().ToolAmounttext->text, "200 ml ");
  for (int id : {5, 7, 20}) {
    Screen().FindWallTool(id)->ShowToolDec();
    EXPECT_FALSE(Screen().ToolAmountPtext->Object().ActiveSelf()) << id;
    EXPECT_EQ(Screen().ToolAmounttext->text, "200 ml ") << id;
    EXPECT_EQ(Screen().ToolNameText->text, Record(id).ToolName);
  }
  // A row with a value shows the caption again.
  Screen().FindWallTool(27)->ShowToolDec();
  EXPECT_TRUE(Screen().ToolAmountPtext->Object().ActiveSelf());
}
