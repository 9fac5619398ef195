// The walk-in shop: every catalogue tool on the shelves in its group, choosing a tool
// slides it forward under its own view, the information texts, buying, the groups, the
// filter and stepping through the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/economy/WalkInShop.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/PhyscialShopToolsPrefabs.h"
#include "game/economy/PhysicalShopManager.h"
#include "game/economy/PhysicalShopPanel.h"
#include "game/economy/PhysicalShopTools.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {
// Opens the walk-in shop over a small scene and checks that the panel, the tool models on the
// shelves and the cameras change together. The scene hook has to be set before the base SetUp and
// adds a main camera with a rig, then the shop. A tool is reached in two ways: Row finds its list
// entry by ToolID, while AllTools holds the models by position. Choose presses the row and waits
// until the camera blend is over, whereas tests that watch the slide itself press the row and
// count the time themselves.
struct WalkIn : econtest::EconomyFixture {
  // Fixed here so that the waits can be measured against it. Blend + 0.1 s is just past the end of
  // a blend.
  static constexpr float Blend = 0.5f;
  void SetUp() override {
    SceneExtras = [] {
      rw::SceneObject* cam = rw::CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<rw::Camera>();
      cam->AddComponent<rw::CameraRig>()->DefaultBlendTime = Blend;
      // Created before EnsureWalkInShop, because the shop is placed under the object of this name.
      rw::CreateObject("WalkInShopArea")->GetTransform().SetPosition({5, 0, 0});
      content::EnsureWalkInShop();
    };
    EconomyFixture::SetUp();
  }
  PhysicalShopPanel& Open() {
    PhysicalShopPanel* p = PhysicalShopPanel::ShowUI();
    EXPECT_NE(p, nullptr);
    Frames(2);
    return *p;
  }
  PhysicalShopTools& Model(PhysicalShopPanel& p, size_t row) { return *p.AllTools.at(row); }
  PhyscialShopToolsPrefabs& Row(PhysicalShopPanel& p, int toolId) {
    for (auto& r : p.CurrentDisplayingToolPrefabs)
      if (r->thisTool && r->thisTool->ToolID == toolId) return *r;
    // Marks the test as failed but goes on, as a reference has to be returned. The first row
    // stands in, so the list must not be empty.
    ADD_FAILURE() << "no row for tool " << toolId;
    return *p.CurrentDisplayingToolPrefabs.front();
  }
  void Choose(PhysicalShopPanel& p, int toolId) {
    Row(p, toolId).SteToolData();
    Seconds(Blend + 0.1f);
  }
  // ForwardPos and CurrentPos are compared with this, so they too are positions relative to the
  // parent.
  static glm::vec3 At(PhysicalShopTools& t) { return t.Object().GetTransform().LocalPosition; }
};

TEST_F(WalkIn, EveryCatalogueToolStandsOnTheShelvesOnceInItsGroup) {
  PhysicalShopPanel& p = Open();
  ASSERT_TRUE(PhysicalShopManager::instance);
  EXPECT_EQ(PhysicalShopManager::instance->Object().Parent()->Name(), "WalkInShopArea");
  std::set<int> ids;
  for (auto& t : p.AllTools) ids.insert(t->ToolId);
  EXPECT_EQ(ids.size(), Player().CleaningTool.size());
  for (const ToolClen& tool : Player().CleaningTool) EXPECT_TRUE(ids.count(tool.ToolID)) << tool.ToolName;
  // Each group's first row is the first tool of its shelving unit.
  for (int g = 0; g < 4; ++g) {
    rw::SceneObject* unit = Model(p, static_cast<size_t>(PhysicalShopPanel::GroupRows[g])).Object().Parent();
    // The row just before a group's first row must hang under another parent, which proves that
    // the group starts there. Group 0 has no row before it and is compared with null.
    const rw::SceneObject* before =
        g == 0 ? nullptr : Model(p, static_cast<size_t>(PhysicalShopPanel::GroupRows[g] - 1)).Object().Parent();
    EXPECT_NE(unit, before) << "group " << g;
  }
  EXPECT_TRUE(PhysicalShopManager::instance->OverLookCam->ActiveSelf());
  EXPECT_TRUE(p.InitialPanel->ActiveSelf());
  EXPECT_FALSE(p.InfoPanel->ActiveSelf());
}

TEST_F(WalkIn, ChoosingSlidesTheToolForwardUnderItsViewAndTheOldOneBackAfterTheBlend) {
  PhysicalShopPanel& p = Open();
  PhysicalShopTools& brush = *p.AllTools[0];
  Choose(p, brush.ToolId);
  EXPECT_EQ(At(brush), brush.ForwardPos);
  EXPECT_TRUE(brush.ToolCamera->ActiveSelf());
  EXPECT_TRUE(p.InfoPanel->ActiveSelf());
  EXPECT_TRUE(p.SideButtons->ActiveSelf());
  EXPECT_FALSE(p.InitialPanel->ActiveSelf());

  Row(p, brush.ToolId).SteToolData();  // the tool on show again: nothing
  Frames(2);
  EXPECT_TRUE(p.InfoPanel->ActiveSelf());

  PhysicalShopTools& next = *p.AllTools[1];
  Row(p, next.ToolId).SteToolData();
  // 0.35 s is less than the 0.5 s blend: the new tool has arrived and the old one has not yet
  // started back. A further 0.5 s brings the total to 0.85 s, enough for both the blend and the
  // way back.
  Seconds(0.35f);
  EXPECT_EQ(At(next), next.ForwardPos) << "the new one slides forward at once";
  EXPECT_EQ(At(brush), brush.ForwardPos) << "the old one waits for the camera";
  EXPECT_FALSE(brush.ToolCamera->ActiveSelf());
  Seconds(Blend);
  // CurrentPos is the tool's place on the shelf, not where it happens to be.
  EXPECT_EQ(At(brush), brush.CurrentPos);
  EXPECT_EQ(p.CurrentDisplayingTool.Get(), &next);
}

TEST_F(WalkIn, TheInformationReadsTheToolsState) {
  Player().WaterCapacity = 100;
  Player().AvailableWaterCapacity = 37.6f;
  Tool(16).ToolUnlocked = 1;  // lanolin soap, 2.5 uses left
  Tool(16).OwnedAmount = 2.5f;
  PhysicalShopPanel& p = Open();
  Choose(p, 0);  // the water pipe, unlocked
  EXPECT_EQ(p.OwnedAmount->text, "Availabe water: 37/100");
  // The same sum as in the tool shop: 100 - 37 = 63 whole litres at 10 coins each.
  EXPECT_EQ(p.BuyingCost->text, "Refill Cost: 630");
  EXPECT_FALSE(p.BuyButton->interactable);
  Choose(p, 16);
  // Uses left keep their fraction, unlike the litres above, which are cut to 37.
  EXPECT_EQ(p.OwnedAmount->text, "Total uses left: 2.5.");
  // An owned soap has nothing left to pay for, so the box goes. The water pipe keeps it for the
  // refill cost.
  EXPECT_FALSE(p.BuyingCost->Object().Parent()->ActiveSelf()) << "no cost box";
  EXPECT_EQ(p.BuyOrOwnedButtonText->text, "Owned");
  Choose(p, 12);  // the horsehair brush, not bought
  EXPECT_EQ(p.Toolname->text, "Horsehair Brush");
  EXPECT_EQ(p.Description->text, Tool(12).Discription);
  EXPECT_EQ(p.OwnedAmount->text, "Tool not purchased.");
  EXPECT_EQ(p.BuyingCost->text, "Cost: 450");
  EXPECT_EQ(p.BuyOrOwnedButtonText->text, "Buy");
  EXPECT_TRUE(p.BuyButton->interactable);
}

TEST_F(WalkIn, BuyingWithExactlyThePriceLeavesNothingAndShowsOwned) {
  PhysicalShopPanel& p = Open();
  Choose(p, 12);
  Player().Coins = 449;
  p.BuyToolButton();
  EXPECT_EQ(Tool(12).ToolUnlocked, 0);
  EXPECT_EQ(Sounds.back(), 7);
  // Lets the second attempt count as a purchase of its own and not as a repeat in the same frame.
  Frame();
  Player().Coins = 450;
  p.BuyToolButton();
  EXPECT_EQ(Player().Coins, 0);
  EXPECT_EQ(Tool(12).ToolUnlocked, 1);
  EXPECT_FLOAT_EQ(Tool(12).OwnedAmount, 1.0f);
  EXPECT_EQ(p.BuyOrOwnedButtonText->text, "Owned");
  EXPECT_EQ(p.OwnedAmount->text, "Tool Purchased.");
  EXPECT_FALSE(p.BuyButton->interactable);
  EXPECT_EQ(Effects.back(), 9);
  Frame();
  Player().Coins = 5000;
  // Called directly, past the disabled button, so the method itself has to refuse.
  p.BuyToolButton();  // owned: never charged twice
  EXPECT_EQ(Player().Coins, 5000);
  KillAndRestart();
  EXPECT_EQ(Tool(12).ToolUnlocked, 1);
  // The 5000 were set in memory and never saved, as the refused purchase flushes nothing. The
  // restart therefore finds the 0 left by the real one.
  EXPECT_EQ(Player().Coins, 0);
}

TEST_F(WalkIn, TheFilterKeepsOneFamilyAndFiveShowsAll) {
  PhysicalShopPanel& p = Open();
  p.OpenFilter();
  EXPECT_TRUE(p.Opened);
  EXPECT_TRUE(p.FilterOptions->ActiveSelf());
  // Option 3 is the water family, and choosing an option also closes the list of options.
  p.SetAllAvailableToolScroll(3);
  EXPECT_FALSE(p.Opened);
  int shown = 0;
  // Filtered rows are only switched off and stay in the list, which is why option 5 can bring them
  // all back.
  for (auto& r : p.CurrentDisplayingToolPrefabs) {
    const bool water = r->thisTool->_baseToolType == BaseToolType::Water;
    EXPECT_EQ(r->Object().ActiveSelf(), water) << r->thisTool->ToolName;
    shown += r->Object().ActiveSelf();
  }
  EXPECT_EQ(shown, 4);
  p.SetAllAvailableToolScroll(5);
  for (auto& r : p.CurrentDisplayingToolPrefabs) EXPECT_TRUE(r->Object().ActiveSelf());
}

TEST_F(WalkIn, GroupsAndTheSideButtonsWalkTheListAround) {
  PhysicalShopPanel& p = Open();
  // Group 2 opens on its first row, which is row 14 of the list.
  p.GoToTools(2);
  Seconds(Blend + 0.1f);
  EXPECT_EQ(p.CurrentDisplayingTool.Get(), p.AllTools[14].Get());
  EXPECT_FALSE(p.InitialPanel->ActiveSelf());
  p.GoToTools(0);
  Seconds(Blend + 0.1f);
  // 0 steps back and 1 steps forward. Both wrap, so the last row and row 0 are neighbours.
  p.NextOrbackTool(0);  // back from row 0: the last row
  Seconds(Blend + 0.1f);
  EXPECT_EQ(p.CurrentDisplayingTool.Get(), p.AllTools.back().Get());
  p.NextOrbackTool(1);
  Seconds(Blend + 0.1f);
  EXPECT_EQ(p.CurrentDisplayingTool.Get(), p.AllTools.front().Get());
}

TEST_F(WalkIn, TheBackButtonPutsTheToolBackAndEndsTheViews) {
  PhysicalShopPanel& p = Open();
  Choose(p, 2);
  // Taken before the panel closes, since p must not be used afterwards. The model belongs to the
  // shop and outlives the panel.
  PhysicalShopTools* shown = p.CurrentDisplayingTool.Get();
  UiSeams::WalkInShopBack();
  // A single frame is enough: closing puts the tool back at once and does not wait for a blend.
  Frame();
  EXPECT_FALSE(PhysicalShopPanel::instance);
  EXPECT_EQ(At(*shown), shown->CurrentPos);
  EXPECT_FALSE(shown->ToolCamera->ActiveSelf());
  EXPECT_FALSE(PhysicalShopManager::instance->OverLookCam->ActiveSelf());
}
}  // namespace
