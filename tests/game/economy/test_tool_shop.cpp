// The tool shop: sections, rows, buying, the water tank's steps and refills, and the rules
// every purchase keeps (no debt, nothing given for nothing, one purchase per frame, saved
// before it shows).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {
using ToolShop = econtest::EconomyFixture;

// Opens the shop on one tool family, presses a row's buttons and compares the player's coins and
// tools with what the row shows. Row looks a tool up by ToolID among the rows of the open section
// and gives null when it has none there. Coins and tank sizes are written straight into the
// player, usually just before the press they affect. Successive purchases need a Frame between
// them, since a second one in the same frame is refused.
ShopToolPrefab* Row(ShopManager& shop, int toolId) {
  for (auto& r : shop.objTOols)
    if (r && r->ThisTool && r->ThisTool->ToolID == toolId) return r.Get();
  return nullptr;
}
// A missing label gives a marker instead of an empty string, because an empty label is a real
// result: an owned tool's quantity reads "".
std::string Text(const rw::Handle<rw::Text>& t) { return t ? t->text : "<none>"; }
// A null handle counts as not shown. An object under an inactive parent is not shown either.
bool Shown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

// ToolIDs in the catalogue. The player owns WhiteSoap from the start and has to buy BlueSoap for
// 250 coins.
constexpr int WaterTank = 8, BlueSoap = 4, WhiteSoap = 1;

TEST_F(ToolShop, EachFamilyOpensItsSectionWithItsToolsInCatalogueOrder) {
  const std::pair<BaseToolType, int> cases[] = {{BaseToolType::Scrub, 0},
                                                {BaseToolType::Wiper, 1},
                                                {BaseToolType::Soap, 2},
                                                {BaseToolType::Water, 3},
                                                {BaseToolType::Brush, 4}};
  for (auto [family, section] : cases) {
    ShopManager* shop = ShopManager::ShowUI(false, family);
    ASSERT_NE(shop, nullptr);
    Frame();
    // Checks the other sections too, so one left open from an earlier family fails the test.
    for (size_t k = 0; k < shop->SelectedToolSections.size(); ++k)
      EXPECT_EQ(Shown(shop->SelectedToolSections[k]), static_cast<int>(k) == section) << "family " << int(family);
    // Starts below the lowest ID, which is 0. The strict comparison also rules out the same tool
    // twice.
    int last = -1;
    for (auto& r : shop->objTOols) {
      ASSERT_TRUE(r && r->ThisTool);
      EXPECT_EQ(r->ThisTool->_baseToolType, family);
      EXPECT_GT(r->ThisTool->ToolID, last) << "catalogue order";
      last = r->ThisTool->ToolID;
    }
    EXPECT_FALSE(shop->objTOols.empty());
    // Closed within the loop, so that each family is opened by a new panel and not by the one
    // before.
    shop->GoBack();
    Frame();
    EXPECT_FALSE(ShopManager::instance);
  }
}

TEST_F(ToolShop, BuyingGivesItsUsesShowsOwnedAndIsSavedBeforeItShows) {
  Player().Coins = 300;
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Soap);
  Frame();
  ShopToolPrefab* row = Row(*shop, BlueSoap);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Text(row->ToolPrice), "250");
  EXPECT_EQ(Text(row->ToolQuantity), "0");
  EXPECT_TRUE(Shown(row->BuyButton));
  Tap(&row->Object(), "BuyButton");
  EXPECT_EQ(Player().Coins, 50);
  EXPECT_EQ(Tool(BlueSoap).ToolUnlocked, 1);
  EXPECT_FLOAT_EQ(Tool(BlueSoap).OwnedAmount, 250.0f) << "a purchase gives reusablityCount units";
  EXPECT_FALSE(Shown(row->BuyButton));
  // The quantity label sits under another text, and for an owned tool that parent carries the word
  // while the quantity itself is emptied.
  EXPECT_EQ(row->ToolQuantity->Object().Parent()->GetComponent<rw::Text>()->text, "Owned");
  EXPECT_EQ(Text(row->ToolQuantity), "");
  EXPECT_FALSE(row->ToolPrice->Object().Parent()->ActiveInHierarchy()) << "no price once owned";
  EXPECT_EQ(Text(shop->coins), "50");

  KillAndRestart();  // no quit, no focus loss: only what the purchase flushed
  EXPECT_EQ(Player().Coins, 50);
  EXPECT_EQ(Tool(BlueSoap).ToolUnlocked, 1);
  EXPECT_FLOAT_EQ(Tool(BlueSoap).OwnedAmount, 250.0f);
}

TEST_F(ToolShop, TooFewCoinsOrOwnedAlreadyRefusesWithTheCoinsPopup) {
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Soap);
  Frame();
  // One coin below the price of 250, the nearest balance that must be refused.
  Player().Coins = 249;
  Row(*shop, BlueSoap)->SetToolButton();
  EXPECT_EQ(Player().Coins, 249);
  EXPECT_EQ(Tool(BlueSoap).ToolUnlocked, 0);
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 4);
  EXPECT_EQ(Sounds.back(), 7);

  Player().Coins = 1000;
  const float before = Tool(WhiteSoap).OwnedAmount;
  Row(*shop, WhiteSoap)->HandleToolPurchase();  // owned: its buy button is hidden, but a call must not charge
  EXPECT_EQ(Player().Coins, 1000);
  EXPECT_FLOAT_EQ(Tool(WhiteSoap).OwnedAmount, before);
}

TEST_F(ToolShop, ExactlyThePriceLeavesNothingAndANegativeBalanceBuysNothing) {
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Soap);
  Frame();
  Player().Coins = -40;  // a damaged save
  Row(*shop, BlueSoap)->SetToolButton();
  EXPECT_EQ(Player().Coins, -40);
  EXPECT_EQ(Tool(BlueSoap).ToolUnlocked, 0);
  // Without this frame the next press would fall under the one-purchase-per-frame rule and be
  // refused for the wrong reason.
  Frame();
  Player().Coins = 250;
  Row(*shop, BlueSoap)->SetToolButton();
  EXPECT_EQ(Player().Coins, 0);
  EXPECT_EQ(Tool(BlueSoap).ToolUnlocked, 1);
}

TEST_F(ToolShop, TwoPressesInOneFrameBuyOnce) {
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Soap);
  Frame();
  Player().Coins = 1000;
  ShopToolPrefab* row = Row(*shop, BlueSoap);
  row->SetToolButton();
  // With the tool marked as not owned, only the per-frame guard is left to refuse the second
  // press. One charge gives 1000 - 250 = 750, two would give 500.
  Tool(BlueSoap).ToolUnlocked = 0;  // as if the first press had not landed yet
  row->SetToolButton();
  EXPECT_EQ(Player().Coins, 750);
  Frame();
  // Refill keeps the same rule: whatever the first call leaves, a second one in that frame must
  // not change the coins.
  row->Refill();
  const int afterOne = Player().Coins;
  row->Refill();
  EXPECT_EQ(Player().Coins, afterOne);
}

// The first three fields are the state before the shop opens, the two strings are the exact label
// texts (Refill ends in a space), and the last two are the state after one refill.
struct TankCase {
  int Size;
  float Litres;
  int Coins;
  const char* Quantity;
  const char* Refill;
  int CoinsAfterRefill;
  float LitresAfterRefill;
};

TEST_F(ToolShop, TheTankRowReadsItsLitresAndRefillsWhatTheCoinsPayFor) {
  // A litre costs 10 coins, counted from the whole litres shown. 37.6 L reads as 37, so 63 are
  // missing and cost 630. With 255 coins only 25 litres can be paid: 250 are taken, 5 stay, and
  // 37.6 + 25 = 62.6. Nine coins buy no litre at all. At 999.9 L one litre is charged, and the
  // level stops at the tank's size.
  const TankCase cases[] = {
      {100, 37.6f, 1000, "37 L / 100 L", "630 ", 370, 100.0f},
      {100, 37.6f, 255, "37 L / 100 L", "630 ", 5, 62.6f},
      {10, 0.0f, 9, "0 L / 10 L", "100 ", 9, 0.0f},
      {1000, 999.9f, 500, "999 L / 1000 L", "10 ", 490, 1000.0f},
  };
  for (const TankCase& c : cases) {
    // Set before ShowUI, so that the row is built from these values.
    Player().WaterCapacity = c.Size;
    Player().AvailableWaterCapacity = c.Litres;
    Player().Coins = c.Coins;
    ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Water);
    Frame();
    ShopToolPrefab* row = Row(*shop, WaterTank);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->ToolQuantity), c.Quantity);
    EXPECT_EQ(Text(row->RefillAmount), c.Refill);
    EXPECT_TRUE(Shown(row->RefillButton));
    EXPECT_FALSE(Shown(row->BuyButton));
    EXPECT_FALSE(row->ToolPrice->Object().Parent()->ActiveInHierarchy());
    row->Refill();
    EXPECT_EQ(Player().Coins, c.CoinsAfterRefill) << c.Litres << " L with " << c.Coins;
    EXPECT_NEAR(Player().AvailableWaterCapacity, c.LitresAfterRefill, 1e-3f);
    // The button goes by whole litres: 62 of 100 keeps it, 100 of 100 hides it.
    EXPECT_EQ(Shown(row->RefillButton), static_cast<int>(c.LitresAfterRefill) < c.Size);
    shop->GoBack();
    Frame();
  }
}

TEST_F(ToolShop, TheTankGrowsInThreeStepsToTwoThousandLitres) {
  Player().WaterCapacity = 10;
  Player().AvailableWaterCapacity = 10;
  // One coin short of the first step's 10000.
  Player().Coins = 9999;
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Water);
  Frame();
  ShopToolPrefab* row = Row(*shop, WaterTank);
  EXPECT_EQ(Text(row->ToolPrice), "10000 Coins");
  row->SetToolButton();
  EXPECT_EQ(Player().WaterCapacity, 10) << "too few coins: nothing changes";
  EXPECT_EQ(Player().Coins, 9999);
  EXPECT_FALSE(ErrorMessagePOP::instance) << "and no message";
  // Coins is exactly the cost of the step, so each one ends at 0. Price is the label afterwards,
  // which already names the cost of the next step.
  const struct {
    int Coins, Size;
    const char* Price;
    const char* Picture;
  } steps[] = {{10000, 100, "100000 Coins", "WaterTank1"},
               {100000, 1000, "1000000 Coins", "WaterTank2"},
               {1000000, 2000, "1000000 Coins", "WaterTank3"}};
  for (const auto& s : steps) {
    // The presses need separate frames, or only the first step would be bought.
    Frame();
    Player().Coins = s.Coins;
    row->SetToolButton();
    EXPECT_EQ(Player().WaterCapacity, s.Size);
    EXPECT_EQ(Player().Coins, 0);
    EXPECT_EQ(Text(row->ToolPrice), s.Price) << "at 2000 L the price label is left as it was";
    EXPECT_EQ(Tool(WaterTank).ToolPic, s.Picture);
    EXPECT_TRUE(Shown(row->RefillButton)) << "a bigger tank is not full";
  }
  EXPECT_FALSE(Shown(row->UpgradeButton));
  EXPECT_FALSE(Shown(row->BuyButton));
  Frame();
  // More than any step costs, so only the tank's top size can be what stops the purchase.
  Player().Coins = 5000000;
  row->SetToolButton();
  EXPECT_EQ(Player().WaterCapacity, 2000);
  EXPECT_EQ(Player().Coins, 5000000);
}

TEST_F(ToolShop, ATankSizeOutsideTheStepsIsReportedAndKeepsItsPicture) {
  rw::LogCapture log;
  // None of the sizes 10, 100, 1000 and 2000 that the steps run through.
  Player().WaterCapacity = 37;
  ShopManager* shop = ShopManager::ShowUI(false, BaseToolType::Water);
  Frame();
  const std::string picture = Tool(WaterTank).ToolPic;
  ASSERT_NE(Row(*shop, WaterTank), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "Unexpected capacity value. No upgrades applied."));
  EXPECT_EQ(Tool(WaterTank).ToolPic, picture);
}
}  // namespace
