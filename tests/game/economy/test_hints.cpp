// The hint panel: hints uncovered by the tools used (n uses of a kind uncover up to n of
// its hints), the free reveal and the video reveal, kept for the session when it closes.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/HintPanel.h"
#include "game/economy/HintPrefab.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {
// Each test sets which tools the session has used, opens the panel, and reads back which rows are
// uncovered and what GameManager keeps. SetUp gives the rug three hints as parallel lists, so
// index n in the texts, the image names and the required tools describes one hint. The tools used
// are set on the rug before Open, because the panel works out its uncovered rows from them as it
// opens. Open and Close each run a frame, so the checks see the panel after it has settled.
struct Hints : econtest::EconomyFixture {
  void SetUp() override {
    // Assigned before EconomyFixture::SetUp, so that the hook is in place by the time the base
    // builds the game.
    SceneExtras = [] {
      GameHandler::instance->CarpetToinst = 0;
      rw::CreateObject("GameManager")->AddComponent<GameManager>();
    };
    EconomyFixture::SetUp();
    Frame();
    ASSERT_TRUE(CarpetHandler::instance);
    // Water pipe, brush, water pipe.
    Rug().ThisCarpetHints = {"Rinse first", "Then brush", "Rinse again"};
    Rug().ThisCarpetHintsImages = {"tool_kind_0", "tool_kind_2", "tool_kind_0"};
    Profile().ALLToolRequiredToCleanCarpet = {TType::WaterPipe, TType::Brush, TType::WaterPipe};
  }
  CarpetHandler& Rug() { return *CarpetHandler::instance.Get(); }
  CarpetToolLayerHandlers& Profile() { return *Rug().Object().GetComponent<CarpetToolLayerHandlers>(); }
  GameManager& Session() { return *GameManager::instance.Get(); }
  HintPanel& Open() {
    HintPanel* p = HintPanel::ShowUI();
    EXPECT_NE(p, nullptr);
    Frame();
    return *p;
  }
  void Close() {
    HintPanel::instance->GoBack();
    Frame();
  }
  static std::vector<bool> Uncovered(const HintPanel& p) {
    std::vector<bool> v;
    // A row counts as uncovered only when its flag and its cover object agree. A flag set with the
    // cover still showing reads as false.
    for (auto& r : p.AllHints) v.push_back(r->hintUsed && !r->Cover()->ActiveSelf());
    return v;
  }
};

TEST_F(Hints, EachUseOfAToolUncoversOneMoreOfItsHintsEarliestFirst) {
  // One water pipe use uncovers one of its two hints, the earlier at index 0. The brush hint at
  // index 1 stays covered because no brush was used.
  Rug().TotalToolUsedInSession = {TType::WaterPipe};
  HintPanel& p = Open();
  ASSERT_EQ(p.AllHints.size(), 3u);
  EXPECT_EQ(p.AllHints[1]->HintNo->text, "2");
  EXPECT_EQ(p.AllHints[1]->HintDescription->text, "Then brush");
  EXPECT_EQ(Uncovered(p), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Session().TotalHintsUsed, 1);
  Close();
  EXPECT_EQ(Session().HintsUsedNo, (std::vector<int32_t>{1, 0, 0}));

  // The second use reaches index 2 and skips the brush hint. The total goes from 1 to 2, not 3, so
  // reopening does not count the first hint again.
  Rug().TotalToolUsedInSession.push_back(TType::WaterPipe);
  EXPECT_EQ(Uncovered(Open()), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Session().TotalHintsUsed, 2);
}

TEST_F(Hints, TheFreeRevealUncoversTheFirstCoveredHintAndItStaysForTheSession) {
  Rug().TotalToolUsedInSession = {TType::WaterPipe};
  Player().Coins = 700;
  HintPanel& p = Open();
  // The label reads 0 while the player holds 700, so it does not show the balance.
  EXPECT_EQ(p.CoinsText->text, "0");
  Tap(&p.Object(), "RevealButton");
  EXPECT_EQ(Uncovered(p), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(p.CoinsText->text, "0");
  EXPECT_EQ(Player().Coins, 700) << "the reveal is free";
  EXPECT_EQ(Sounds.back(), 6);
  EXPECT_EQ(Session().TotalHintsUsed, 1) << "only hints uncovered by tools count as used";
  Close();
  EXPECT_FLOAT_EQ(rw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Uncovered(Open()), (std::vector<bool>{true, true, false}));
}

TEST_F(Hints, RevealingWithEveryHintUncoveredChangesNothing) {
  HintPanel& p = Open();
  p.RevealHint();
  p.RevealHint();
  p.RevealHint();
  // With no tools used, the three calls above uncover the three hints. The sounds are counted only
  // now, so that the fourth call is measured alone.
  const size_t sounds = Sounds.size();
  p.RevealHint();
  EXPECT_EQ(Sounds.size(), sounds) << "no sound for nothing";
  EXPECT_EQ(p.UncoveredCount(), 3);
}

TEST_F(Hints, AVideoRevealsOnlyWhenItWasWatched) {
  std::function<void()> reward;
  SessionSeams::ShowRewardedVideo = [&reward](std::function<void()> onReward) { reward = std::move(onReward); };
  HintPanel& p = Open();
  Tap(&p.Object(), "RewardHintButton");
  EXPECT_EQ(p.UncoveredCount(), 0) << "not before the video has paid out";
  ASSERT_TRUE(reward);
  reward();
  EXPECT_EQ(Uncovered(p), (std::vector<bool>{true, false, false}));

  SessionSeams::ShowRewardedVideo = {};  // no ad service: the seam shows nothing, nothing changes
  p.RewardHint();
  EXPECT_EQ(p.UncoveredCount(), 1);
}

TEST_F(Hints, WhenToolsUncoveredEveryHintTheVideoButtonIsUnusable) {
  Rug().TotalToolUsedInSession = {TType::WaterPipe, TType::Brush, TType::WaterPipe};
  HintPanel& p = Open();
  EXPECT_EQ(Session().TotalHintsUsed, 3);
  EXPECT_FALSE(p.Object().FindDescendant("RevealButton")->GetComponent<rw::Button>()->interactable);
  // Called directly, since the reveal button no longer takes presses. The video button is checked
  // after this call.
  p.RevealHintWork();
  EXPECT_FALSE(p.RewardHintButton->interactable);
}

TEST_F(Hints, TheWaterToolsAreToldWhileThePanelIsOpen) {
  EXPECT_FALSE(SessionSeams::IsHintOrSettingsPanelOpen());
  Open();
  EXPECT_TRUE(SessionSeams::IsHintOrSettingsPanelOpen());
  Close();
  EXPECT_FALSE(SessionSeams::IsHintOrSettingsPanelOpen());
}
}  // namespace
