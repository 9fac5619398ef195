// The house job panel: the selected house's rug (or the tutorial rug), its rows, tabs and
// picture, and the start of the job.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/player/ToolNames.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/ToolsRequiredPrefabScript.h"
#include "tests/game/city/CityFixture.h"

namespace citytest {
namespace {

// Checks the job panel against the rug data it is filled from, rather than against fixed texts. A
// test selects a house, or turns the tutorial on, then opens the panel through the screen's go
// button and reads its rows back. Expected tools are worked out from the rug's list of kinds and
// the player's tools, and expected defect rows from the same splitter the customer panel uses, of
// which the count is compared.
size_t CustomerRugInfoPanelSplit(const std::string& description) {
  return CustomerRugInfoPanel::SplitDefects(description).size();
}

struct CityJobPanel : CityFixture {
  // Which rug appears depends on what was done before: a house press picks that house's rug, while
  // in the tutorial no press is needed. The frame lets the new panel set itself up before its rows
  // are read; the result can be null, so tests that rely on it check first.
  CityCarpetInfoPanelScript* Open() {
    Screen()->LetsGoButtonFunc();
    Frame();
    return CityCarpetInfoPanelScript::instance.Get();
  }
  static std::vector<std::string> Rows(const CityCarpetInfoPanelScript& p) {
    std::vector<std::string> out;
    for (auto* r : p.DefetcPrefabContent->GetComponentsInChildren<CarpetDefectsDetailsPrefabScript>())
      out.push_back(r->DefectsText->text);
    return out;
  }
  // A missing tool is recognised by the exact red of its name, so redOnly returns just those
  // names. Rows already marked destroyed are skipped, or a list filled again could be counted with
  // its old rows.
  static std::vector<std::string> Tools(const CityCarpetInfoPanelScript& p, bool redOnly) {
    std::vector<std::string> out;
    for (auto* r : p.ToolsRequiredPrefabContent->GetComponentsInChildren<ToolsRequiredPrefabScript>(true))
      if (!r->Object().IsDestroyed() && (!redOnly || r->ToolName->color == glm::vec4(1, 0, 0, 1))) out.push_back(r->ToolName->text);
    return out;
  }
};

TEST_F(CityJobPanel, ShowsTheSelectedHousesRugAndStartsItsJob) {
  OpenCity(2);
  House(2).OnPress();
  Seconds(Blend() + 0.1f);
  Sounds.clear();
  CityCarpetInfoPanelScript* p = Open();
  ASSERT_NE(p, nullptr);
  const CarpetHandler& rug = *Player().Rugs[2]->Object().GetComponent<CarpetHandler>();
  EXPECT_EQ(p->CarpetName->text, rug.CarpetName);
  EXPECT_EQ(Rows(*p).size(), CustomerRugInfoPanelSplit(rug.CarpetDefectDescription));
  EXPECT_TRUE(Shown(p->DefectsPanel));
  EXPECT_FALSE(Shown(p->ToolsRequiredPanel));
  EXPECT_EQ(Sounds, (std::vector<int>{6, 8})) << "the go button, then the defects tab";
  p->ToolsRequiredButton();
  EXPECT_TRUE(Shown(p->ToolsRequiredPanel));
  EXPECT_FALSE(Shown(p->DefectsPanel));
  EXPECT_EQ(CityCarpetInfoPanelScript::ShowUI(), p) << "at most one panel";
  p->GoGameplay();
  Frames(2);
  // The exact list also shows that starting a job sends no coin upload, unlike leaving for the
  // main menu.
  EXPECT_EQ(Loaded, std::vector<std::string>{"Cleaning"});
  EXPECT_EQ(Player().CarpetToinst, 2);
  EXPECT_TRUE(Player().CitySelected);
}

TEST_F(CityJobPanel, ToolsNotUnlockedAreRedWithTheWarning) {
  OpenCity(2);
  House(1).OnPress();
  Seconds(Blend() + 0.1f);
  const CarpetToolLayerHandlers& rug = *Player().Rugs[1].Get();
  // Lock every tool of the rug's first kind.
  const TType kind = rug.ALLToolRequiredToCleanCarpet.front();
  // Several tools can share a kind, and one unlocked tool is enough to make the kind available, so
  // each tool of this kind has to be locked.
  for (ToolClen& t : Player().CleaningTool)
    if (t.ToolType == kind) t.ToolUnlocked = 0;
  std::vector<std::string> want;
  for (TType k : rug.ALLToolRequiredToCleanCarpet) {
    // A kind is missing when none of the player's tools of that kind has ToolUnlocked at 1. Kinds
    // other than the one locked above may therefore be in the list too.
    bool unlocked = false;
    for (const ToolClen& t : Player().CleaningTool) unlocked = unlocked || (t.ToolType == k && t.ToolUnlocked == 1);
    if (!unlocked) want.push_back(CityCarpetInfoPanelScript::FormatEnum(TTypeName(k)));
  }
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(want.front(), CityCarpetInfoPanelScript::FormatEnum(TTypeName(kind)));
  CityCarpetInfoPanelScript* p = Open();
  EXPECT_EQ(Tools(*p, true), want);
  EXPECT_TRUE(Shown(p->WarningText));
  // Closing: the panel goes, the start never needed the tools.
  p->DestroyThis();
  Frame();
  EXPECT_FALSE(CityCarpetInfoPanelScript::instance);
}

TEST_F(CityJobPanel, DuringTheTutorialItShowsTheTutorialRug) {
  OpenCity(0, true);
  CityCarpetInfoPanelScript* p = Open();
  ASSERT_NE(p, nullptr);
  const CarpetHandler& rug = *Player().TutorialCarpet.Get();
  EXPECT_EQ(p->CarpetName->text, rug.CarpetName);
  EXPECT_EQ(Rows(*p).size(), CustomerRugInfoPanelSplit(rug.CarpetDefectDescription));
  std::vector<std::string> want;
  for (TType k : Player().TutorialRug->ALLToolRequiredToCleanCarpet) {
    const std::string name = CityCarpetInfoPanelScript::FormatEnum(TTypeName(k));
    // A name is expected once, at its first place in the rug's list: kinds A, B, A would give the
    // rows A, B.
    if (std::find(want.begin(), want.end(), name) == want.end()) want.push_back(name);
  }
  EXPECT_EQ(Tools(*p, false), want);
}

}  // namespace
}  // namespace citytest
