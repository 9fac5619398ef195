// The currency shop's daily rewards (free first, then videos, three a day), the gem
// exchange and the web page, and the level rows of the profile.
#include <gtest/gtest.h>

#include "content/economy/CurrencyTemplates.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelUpRewardPrefab.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/TaskBook.h"
#include "game/player/LevelControll.h"
#include "game/player/SaveKeys.h"
#include "game/ui/PanelPattern.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {
namespace Keys = SaveKeys;

struct CurrencyShop : econtest::EconomyFixture {
  std::vector<std::function<void()>> Videos;  // rewards waiting for their video to end
  void SetUp() override {
    EconomyFixture::SetUp();
    FillAdSeam();
  }
  // Kept apart from SetUp because starting a World clears the session seams: after KillAndRestart
  // it must be called again, or no video would be queued.
  void FillAdSeam() {
    SessionSeams::ShowRewardedVideo = [this](std::function<void()> onReward) { Videos.push_back(std::move(onReward)); };
  }
  ShopPanel& Open() {
    ShopPanel* p = ShopPanel::ShowUI();
    EXPECT_NE(p, nullptr);
    Frame();
    return *p;
  }
  // Ends the oldest queued video. The reward is moved out and its entry erased before it runs, so
  // the queue is already in order if the reward starts another video.
  void Watch() {
    ASSERT_FALSE(Videos.empty());
    Frame();  // a video ends in a later frame than the press that started it
    auto reward = std::move(Videos.front());
    Videos.erase(Videos.begin());
    reward();
    Frame();
  }
};

TEST_F(CurrencyShop, TheFirstCoinRewardIsFreeAndTheNextTwoComeAfterVideos) {
  const int coins = Player().Coins;
  ShopPanel& p = Open();
  EXPECT_FALSE(p.FreeVideoObj->ActiveSelf());
  Tap(p.CoinsRewardButton->Object());
  EXPECT_TRUE(Videos.empty()) << "the first of the day needs no video";
  EXPECT_EQ(Player().Coins, coins + 1000);
  EXPECT_TRUE(p.FreeVideoObj->ActiveSelf());
  EXPECT_FALSE(p.FreeChanceObj->ActiveSelf());
  EXPECT_EQ(Keys::DailyFreeCoinReward.Read(), 1);
  EXPECT_EQ(Keys::DailyWatchVideo.Read(), 0);

  // Starting from 9, two more videos would make 11, so the value 10 checked below proves the cap.
  Keys::WeeklyWatchVideo.Write(9);
  // The counter k is the number of the day's reward. For k = 2 the balance stays at coins + 1000
  // until the video ends, then becomes coins + 2000.
  for (int k = 2; k <= 3; ++k) {
    p.WatchAddForCoin();
    EXPECT_EQ(Player().Coins, coins + 1000 * (k - 1)) << "nothing before the video is over";
    Watch();
    EXPECT_EQ(Player().Coins, coins + 1000 * k);
    EXPECT_EQ(Keys::CoinRewardCheck.Read(), k);
    EXPECT_EQ(Keys::DailyWatchVideo.Read(), 1);
  }
  EXPECT_EQ(Keys::WeeklyWatchVideo.Read(), 10) << "the weekly video task stops at 10";
  EXPECT_FALSE(p.CoinsRewardButton->interactable);

  p.GoBack();
  Frame();
  // The first panel has been closed, so the reopened one needs its own reference.
  ShopPanel& again = Open();
  EXPECT_FALSE(again.CoinsRewardButton->interactable) << "the same day, reopened";
  EXPECT_TRUE(again.FreeVideoObj->ActiveSelf());
}

TEST_F(CurrencyShop, AVideoNotWatchedOrOneTooManyPaysNothing) {
  ShopPanel& p = Open();
  p.WatchAddForCoin();  // the free one
  const int coins = Player().Coins;
  SessionSeams::ShowRewardedVideo = {};  // no ad service: the seam shows nothing
  p.WatchAddForCoin();
  EXPECT_EQ(Player().Coins, coins);
  EXPECT_EQ(Keys::CoinRewardCheck.Read(), 1);
  EXPECT_EQ(Keys::DailyWatchVideo.Read(), 0);

  FillAdSeam();
  p.WatchAddForCoin();
  // One reward is already counted, so three videos are now queued with two payments left. The
  // first two endings bring the count to 3 and add 2000; the third pays nothing, which shows that
  // the limit also holds when a video ends and not just when the button is pressed.
  p.WatchAddForCoin();  // two videos started before the first ended
  Frame();
  p.WatchAddForCoin();
  Watch();
  Watch();
  Watch();  // the third would be the fourth reward of the day
  EXPECT_EQ(Player().Coins, coins + 2000);
  EXPECT_EQ(Keys::CoinRewardCheck.Read(), 3);
}

TEST_F(CurrencyShop, GemRewardsFollowTheSameDayAndTheDayChangeResetsThem) {
  const int gems = Player().Gems;
  ShopPanel& p = Open();
  // The first call is the free reward and pays at once; the two after it pay when their videos
  // end, which makes 3 times 100 gems.
  p.WatchAddForGem();
  p.WatchAddForGem();
  Watch();
  p.WatchAddForGem();
  Watch();
  EXPECT_EQ(Player().Gems, gems + 300);
  EXPECT_FALSE(p.GemRewardButtton->interactable);
  EXPECT_TRUE(p.CoinsRewardButton->interactable) << "coins have their own three";
  p.GoBack();

  // The clock moves on before the restart, so the new run starts on the next day. Start leaves the
  // clock alone; SetUp and TearDown are what set and clear it.
  rw::LocalDates::SetClock([] { return rw::LocalDates::FromLocal(2026, 12, 26, 9, 0, 0); });
  KillAndRestart();
  FillAdSeam();
  EXPECT_EQ(Player().Gems, gems + 300) << "every reward was flushed as it came";
  ShopPanel& next = Open();
  EXPECT_TRUE(next.GemRewardButtton->interactable);
  EXPECT_FALSE(next.FreeVideoObjG->ActiveSelf()) << "a new day starts free";
  next.WatchAddForGem();
  EXPECT_EQ(Player().Gems, gems + 400);
}

TEST_F(CurrencyShop, GemsBuyCoinPacksWhenThereAreEnough) {
  ShopPanel& p = Open();
  ASSERT_GE(p.CostOfPacks.size(), 2u);
  // The balance equals the price exactly, so the purchase also checks that having just enough
  // counts as enough.
  Player().Gems = p.CostOfPacks[1];
  const int coins = Player().Coins;
  // Copied now because the restart destroys the World and the panel with it, so p cannot be used
  // for the last check.
  const int pack = p.AmountOfPacks[1];
  p.AllCoinsPacks(1);
  EXPECT_EQ(Player().Gems, 0);
  EXPECT_EQ(Player().Coins, coins + p.AmountOfPacks[1]);
  Frame();
  p.AllCoinsPacks(0);  // too few gems: nothing, no message
  p.AllCoinsPacks(7);  // no such pack
  EXPECT_EQ(Player().Gems, 0);
  EXPECT_EQ(Player().Coins, coins + p.AmountOfPacks[1]);
  KillAndRestart();
  EXPECT_EQ(Player().Coins, coins + pack);
}

TEST_F(CurrencyShop, TheWebPageIsLoggedWhenThereIsNoBrowser) {
  // The capture has to exist before the tap to catch the line that the tap logs.
  rw::LogCapture log;
  ShopPanel& p = Open();
  Tap(&p.Object(), "WebsiteButton");
  EXPECT_TRUE(log.Contains(content::ShopPanelWebsite));
}

struct LevelRows : econtest::EconomyFixture {
  // The rows are sorted by level because the search promises no such order, and the test picks
  // rows by index. Two frames let the list build its rows before they are searched for.
  std::vector<LevelUpRewardPrefab*> Open() {
    EXPECT_NE(PanelPattern::OpenTemplate(content::LevelRewardListTemplate, "MainCanvas"), nullptr);
    Frames(2);
    auto rows = World->FindObjectsOfType<LevelUpRewardPrefab>();
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Level < b->Level; });
    return rows;
  }
};

TEST_F(LevelRows, AtLevelFiveTheRowsBelowAreFullItsOwnHalfAndTheRestLocked) {
  LevelControll::instance->Level = 5;
  auto rows = Open();
  ASSERT_EQ(static_cast<int>(rows.size()), LevelControll::instance->maxLevel);
  for (auto* r : rows) {
    // With the player at level 5, the row for level 4 is full at 1, the row for level 5 stands at
    // 0.5 and the row for level 6 is empty at 0.
    const float fill = r->Level < 5 ? 1.0f : r->Level == 5 ? 0.5f : 0.0f;
    EXPECT_FLOAT_EQ(r->LevelFillImage->fillAmount, fill) << r->Level;
    EXPECT_EQ(r->FreeRward->interactable, r->Level <= 5) << r->Level;
    EXPECT_EQ(r->thisLevelText->text, std::to_string(r->Level));
  }
  const int coins = Player().Coins;
  rows[3]->ClaimReward();
  EXPECT_EQ(Player().Coins, coins + 100);
  EXPECT_TRUE(rows[3]->ClaimedTick->ActiveSelf());
  Frame();
  // Calling the handler directly bypasses the button's interactable flag, so the second claim has
  // to be refused by the handler itself.
  rows[3]->ClaimReward();
  rows[7]->ClaimReward();  // not reached: nothing whatever the button
  EXPECT_EQ(Player().Coins, coins + 100);

  KillAndRestart();
  // The test sets the level straight on the handler, so it does so again in the new World, before
  // the rows are opened.
  LevelControll::instance->Level = 5;
  EXPECT_EQ(Player().Coins, coins + 100);
  auto again = Open();
  EXPECT_FALSE(again[3]->FreeRward->interactable) << "claimed once, forever";
  EXPECT_TRUE(again[3]->ClaimedTick->ActiveSelf());
  EXPECT_TRUE(again[4]->FreeRward->interactable);
}
}  // namespace
