// The intake panel's text work: tool kind names, the defect rows, the required tools with
// the warning for tools not unlocked.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/ToolsRequiredPrefabScript.h"
#include "tests/game/shop/ShopFixture.h"

namespace {
using shoptest::ShopFixture;

TEST(FormatEnum, PutsASpaceBeforeEachCapitalButTheFirst) {
  // Only the character at position zero is exempt, not the first capital: "lowerStart" still gets
  // a space before its S. Runs of capitals are split letter by letter and digits stay with what
  // precedes them, so "CRBR2Clean2" becomes C, R, B, R2 and Clean2.
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {{"CRBR2Clean2", "C R B R2 Clean2"}, {"PlasticSqueegy", "Plastic Squeegy"},
               {"WaterPipe", "Water Pipe"},       {"Brush", "Brush"},
               {"", ""},                           {"lowerStart", "lower Start"}};
  for (const Case& c : cases) EXPECT_EQ(CustomerRugInfoPanel::FormatEnum(c.In), c.Out) << c.In;
}

TEST(SplitDefects, CutsAtEveryCommaTrimsAndKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  // Blanks are removed at both ends of a piece but kept inside it, as in "Old dust".
  EXPECT_EQ(CustomerRugInfoPanel::SplitDefects("Mud , Grease,  Old dust"), (V{"Mud", "Grease", "Old dust"}));
  // A trailing comma yields a last empty piece. The panel shows one row per piece, so such a
  // description gets an extra row.
  EXPECT_EQ(CustomerRugInfoPanel::SplitDefects("Mud, Grease,"), (V{"Mud", "Grease", ""}));
  EXPECT_EQ(CustomerRugInfoPanel::SplitDefects(""), (V{""}));
  EXPECT_EQ(CustomerRugInfoPanel::SplitDefects("a,,b"), (V{"a", "", "b"}));
}

struct Panel : ShopFixture {
  // Makes the first customer in the queue the current one, gives them the chosen rug and opens
  // their details. The result can be null when no panel appeared, so callers assert on it first.
  CustomerRugInfoPanel* OpenFor(size_t rug) {
    HousesDone(1);
    OpenShop()->CustomerCall();
    Frame();
    CustomerSpawnner* q = CustomerSpawnner::Instance.Get();
    q->_currentCustomer = q->CustomersList[0];
    // The rug has to be swapped before CustomerDetails runs, because the panel is filled from the
    // customer's carpet.
    q->CustomersList[0]->CustomerCarpet = Player().Rugs[rug];
    q->CustomersList[0]->CustomerDetails();
    return CustomerRugInfoPanel::instance.Get();
  }
  std::vector<std::string> Rows(CustomerRugInfoPanel& p, bool redOnly) {
    std::vector<std::string> out;
    // Rows already marked destroyed may still hang under the content after a rebuild, so they are
    // skipped and not counted along with their replacements.
    for (auto* r : p.ToolsRequiredPrefabContent->GetComponentsInChildren<ToolsRequiredPrefabScript>(true))
      if (!r->Object().IsDestroyed() && (!redOnly || r->ToolName->color == glm::vec4(1, 0, 0, 1)))
        out.push_back(r->ToolName->text);
    return out;
  }
  void Unlock(TType kind, int unlocked) {
    for (ToolClen& t : Player().CleaningTool)
      if (t.ToolType == kind) t.ToolUnlocked = unlocked;
  }
};

TEST_F(Panel, RequiredKindsAreListedOnceInFirstOrderWithLockedOnesRed) {
  CustomerRugInfoPanel* p = OpenFor(0);
  ASSERT_NE(p, nullptr);
  for (TType k : {TType::WaterPipe, TType::Brush, TType::RotatoryMachine}) Unlock(k, 1);
  // The list is emptied first, so that it reflects the changed unlock flags and holds nothing from
  // the panel's opening.
  p->AvailableTools.clear();
  p->CheckAvailableTools();
  // Opening the panel for the rug may have switched the warning on. Starting from off shows that
  // this update leaves it alone.
  p->WarningText->SetActive(false);
  // Four entries with WaterPipe twice give three rows, the repeated kind keeping its first place.
  p->UpdateCarpetRequiredToolsText({TType::WaterPipe, TType::Brush, TType::WaterPipe, TType::RotatoryMachine});
  Frame();
  EXPECT_EQ(Rows(*p, false), (std::vector<std::string>{"Water Pipe", "Brush", "Rotatory Machine"}));
  EXPECT_TRUE(Rows(*p, true).empty());
  EXPECT_FALSE(p->WarningText->ActiveSelf());

  Unlock(TType::Brush, 0);
  p->AvailableTools.clear();
  p->CheckAvailableTools();
  p->UpdateCarpetRequiredToolsText({TType::WaterPipe, TType::Brush, TType::WaterPipe, TType::RotatoryMachine});
  Frame();
  EXPECT_EQ(Rows(*p, false).size(), 3u) << "the old rows are replaced";
  EXPECT_EQ(Rows(*p, true), (std::vector<std::string>{"Brush"}));
  EXPECT_TRUE(p->WarningText->ActiveSelf());
}

TEST_F(Panel, OpensOnTheDefectsTabWithOneRowPerDefect) {
  CustomerRugInfoPanel* p = OpenFor(1);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->DefectsPanel->ActiveSelf());
  EXPECT_FALSE(p->ToolsRequiredPanel->ActiveSelf());
  const auto* surface = Player().Rugs[1]->Object().GetComponent<CarpetHandler>();
  const auto pieces = CustomerRugInfoPanel::SplitDefects(surface->CarpetDefectDescription);
  int rows = 0;
  // Adds 1 for each active child, so inactive objects under the content do not count as defect
  // rows.
  for (rw::Transform* t : p->DefetcPrefabContent->GetTransform().Children()) rows += t->Object().ActiveSelf();
  EXPECT_EQ(rows, static_cast<int>(pieces.size()));
  p->ToolsRequiredButton();
  EXPECT_EQ(Sounds.back(), 8);
  EXPECT_TRUE(p->ToolsRequiredPanel->ActiveSelf());
  EXPECT_FALSE(p->DefectsPanel->ActiveSelf());
  p->ShowDetailsPanel();
  EXPECT_EQ(Sounds.back(), 6);
  EXPECT_TRUE(p->DetailsPanel->ActiveSelf());
  EXPECT_FALSE(p->StoryPanel->ActiveSelf());
}

TEST_F(Panel, WithoutAQueueThePanelRemovesItself) {
  CustomerRugInfoPanel* p = OpenFor(0);
  ASSERT_NE(p, nullptr);
  World.Destroy(&CustomerSpawnner::Instance->Object());
  // Two frames leave time for the queue to go and for the panel to notice and remove itself.
  Frames(2);
  EXPECT_FALSE(CustomerRugInfoPanel::instance);
}

}  // namespace
