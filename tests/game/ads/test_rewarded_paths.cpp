// The rewarded paths of the game through the house advertisements: the end panel's video
// pays the raised multiplier once when the card is watched to the end; an early close
// pays nothing by itself.
#include <gtest/gtest.h>

#include "content/settings/ShellSetup.h"
#include "game/ads/AdManager.h"
#include "game/ads/HouseAdPanel.h"
#include "game/ui/UiSeams.h"
#include "tests/game/session/end/EndFixture.h"

using namespace endtest;

namespace {
struct RewardedPaths : endtest::EndTest {
  void StartWithAds(int rug) {
    World.reset();
    World = std::make_unique<rw::World>();
    content::NameLayers();
    content::RegisterToolTemplates(*World);
    content::InstallShell(*World);
    World->RegisterScene(0, "MainMenu", [this] {
      content::AddPlayerState(*Data);
      content::AddShellObjects();
    });
    World->RegisterScene(1, "Cleaning", [] {
      content::AddShellObjects();
      content::BuildCleaningScene();
    });
    World->LoadSceneNow(0);
    Player = GameHandler::instance.Get();
    ASSERT_TRUE(Player);
    Player->CarpetToinst = rug;
    World->LoadSceneNow(1);
    Frames(1);
    Session = GameManager::instance.Get();
    End = SessionEnd::instance.Get();
    ASSERT_TRUE(Session && End);
    AdManager::instance->_rewardedVideoID = {"house-rewarded", ""};
    AdManager::instance->LoadRewardedVideoAd();
    Used(Brush);
    Used(WaterPipe);
    Used(Wiper);
    EndSession();
    ASSERT_TRUE(AdManager::instance->IsRewardedAdLoaded());
  }
  void TearDown() override {
    endtest::EndTest::TearDown();
    UiSeams::Clear();
  }
};
}  // namespace

TEST_F(RewardedPaths, TheEndVideoWatchedToTheEndCollectsDoubleOnce) {
  StartWithAds(0);
  End->RewardVideo();
  ASSERT_TRUE(HouseAdPanel::instance);
  End->RewardVideo();  // a second press while the card shows
  Seconds(5.2f);
  EXPECT_TRUE(End->Collected) << "the reward collects the coins";
  if (HouseAdPanel::instance) HouseAdPanel::instance->Close();
  Seconds(2.5f);
  ASSERT_TRUE(GameHandler::instance);
  EXPECT_EQ(GameHandler::instance->Coins, 500 + 300);
  EXPECT_EQ(AdManager::instance->RewardsPaid, 1);
}

TEST_F(RewardedPaths, TheEndVideoClosedEarlyCollectsNothingByItself) {
  StartWithAds(0);
  End->RewardVideo();
  Seconds(1);
  HouseAdPanel::instance->Close();
  Seconds(6);
  EXPECT_FALSE(End->Collected);
  EXPECT_EQ(World->ActiveSceneName(), "Cleaning") << "the panel waits for the collect button";
  EXPECT_EQ(AdManager::instance->RewardsPaid, 0);
  // The multiplier was raised when the video was asked for, so collect still pays double.
  CollectAndLeave();
  EXPECT_EQ(GameHandler::instance->Coins, 500 + 300);
}
