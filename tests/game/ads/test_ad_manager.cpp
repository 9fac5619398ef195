// The ad service over the house advertisements: nothing before initialisation, a load
// started by a request without an ad, the reward paid once when the card's countdown
// ends and never after an early close, failures logged, and a platform without units.
#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "game/ads/AdManager.h"
#include "game/ads/HouseAdPanel.h"
#include "game/ads/HouseAds.h"
#include "tests/game/audio/ShellFixture.h"

namespace {
// Plays the ad manager against the house provider in simulated seconds and counts payouts in
// Rewards, which grows only through the callback that Ask hands over. A test begins before the
// provider has answered, so flags set on House or the platform in its first lines still shape the
// first load. Ready carries a test past initialisation to a loaded ad; Ask then opens the card,
// and time or a close decides whether it pays. The platform choice is shared state, so TearDown
// clears it.
struct Ads : shelltest::ShellFixture {
  int Rewards = 0;
  AdManager& Manager() { return *AdManager::instance; }
  HouseAds& House() { return *HouseAds::instance; }
  void SetUp() override {
    shelltest::ShellFixture::SetUp();
    // Each pair holds Android's id first and the iPhone's second. One half of each is left empty
    // so that the platform table can tell which half was read.
    Manager()._rewardedVideoID = {"house-rewarded", ""};
    Manager()._bannerID = {"", "house-banner"};
  }
  void TearDown() override {
    rw::ads::SetRunningPlatform(std::nullopt);
    shelltest::ShellFixture::TearDown();
  }
  void Ask() {
    Manager().ShowRewardedVideoAd([this] { ++Rewards; });
  }
  void Ready() {
    Seconds(0.6f);  // initialised, then the first ad loaded
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Manager().IsRewardedAdLoaded());
  }
};
}  // namespace

TEST_F(Ads, ARequestBeforeInitialisationDoesNothing) {
  ASSERT_FALSE(Manager().IsInit) << "the provider answers a moment later";
  Ask();
  EXPECT_FALSE(HouseAdPanel::instance);
  // Waiting past initialisation shows that the early request was dropped, not kept and shown
  // later.
  Seconds(0.6f);
  EXPECT_TRUE(Manager().IsInit);
  EXPECT_EQ(Rewards, 0);
  EXPECT_EQ(House().Shows, 0);
}

TEST_F(Ads, WatchingToTheEndPaysOnceAndTheCloseLoadsTheNextAd) {
  Ready();
  rw::LogCapture log;
  Ask();
  ASSERT_TRUE(HouseAdPanel::instance);
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content opened."));
  EXPECT_FALSE(Manager().IsRewardedAdLoaded()) << "an ad shows once";
  Ask();  // pressed again while it shows: no second card, no second reward
  // The two waits bracket the end of the countdown: nothing is paid by 4.5 seconds, one reward by
  // 5.5.
  Seconds(4.5f);
  EXPECT_EQ(Rewards, 0) << "not before the countdown ends";
  Seconds(1);
  EXPECT_EQ(Rewards, 1);
  EXPECT_TRUE(HouseAdPanel::instance->Rewarded);
  Seconds(2);
  EXPECT_EQ(Rewards, 1) << "staying on the card pays nothing more";
  HouseAdPanel::instance->Close();
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));
  Seconds(0.5f);
  EXPECT_TRUE(Manager().IsRewardedAdLoaded()) << "the next one is ready";
  EXPECT_EQ(Rewards, 1);
  EXPECT_EQ(Manager().RewardsPaid, 1);
}

TEST_F(Ads, ClosingEarlyEarnsNothing) {
  Ready();
  Ask();
  Seconds(2);
  // Pressing the real button covers its wiring as well as Close itself.
  Tap(*HouseAdPanel::instance->Object().FindDescendant("CloseButton"));
  EXPECT_FALSE(HouseAdPanel::instance);
  // With the 2 seconds before the tap this makes 8, longer than the countdown, so one still
  // running after the close would have paid by now.
  Seconds(6);
  EXPECT_EQ(Rewards, 0);
  EXPECT_TRUE(Manager().IsRewardedAdLoaded());
}

TEST_F(Ads, TheCountdownRunsOnRealTimeWhileTheGameIsPaused) {
  Ready();
  rw::Time::SetTimeScale(0);
  Ask();
  Seconds(5.2f);
  EXPECT_EQ(Rewards, 1);
}

TEST_F(Ads, ARequestWithoutALoadedAdStartsALoadAndTheNextOneShows) {
  // Set before initialisation ends, so the start-up load already comes back empty.
  House().NoFill = true;
  Seconds(0.6f);
  EXPECT_TRUE(Manager().IsInit);
  EXPECT_FALSE(Manager().IsRewardedAdLoaded());
  House().NoFill = false;
  // Compared as a difference, because the start-up load may already be in the count.
  const int loads = Manager().LoadsStarted;
  Ask();
  EXPECT_EQ(Manager().LoadsStarted, loads + 1);
  EXPECT_FALSE(HouseAdPanel::instance) << "this press does nothing more";
  Seconds(0.5f);
  Ask();
  EXPECT_TRUE(HouseAdPanel::instance);
  Seconds(5.2f);
  EXPECT_EQ(Rewards, 1);
}

TEST_F(Ads, FailuresAreLoggedAndNeverRetriedByThemselves) {
  rw::LogCapture log;
  House().FailLoad = "the workshop has no cards today";
  Seconds(0.6f);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : the workshop has no cards today"));
  const int loads = House().Loads;
  Seconds(2);
  EXPECT_EQ(House().Loads, loads) << "no retry until the next request";

  House().FailLoad.clear();
  House().FailToOpen = true;
  // This call is loads + 1; the show that fails to open then starts another, which makes loads +
  // 2.
  Manager().LoadRewardedVideoAd();
  Seconds(0.5f);
  Ask();
  Seconds(0.5f);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to open full screen content with error : "));
  EXPECT_EQ(Rewards, 0);
  EXPECT_EQ(House().Loads, loads + 2) << "a failed show loads a fresh ad";
}

TEST_F(Ads, APlatformWithoutUnitsLoadsNothing) {
  struct PlatformCase {
    rw::ads::Platform Platform;
    const char* Rewarded;
    const char* Banner;
  };
  const PlatformCase cases[] = {
      {rw::ads::Platform::Android, "house-rewarded", ""},
      {rw::ads::Platform::IPhone, "", "house-banner"},
      {rw::ads::Platform::LinuxEditor, "house-rewarded", "house-banner"},  // Android's, else iOS's
      {rw::ads::Platform::Other, "", ""},
  };
  for (const PlatformCase& c : cases) {
    rw::ads::SetRunningPlatform(c.Platform);
    EXPECT_EQ(Manager().getAdID(AdType::Rewarded), c.Rewarded);
    EXPECT_EQ(Manager().getAdID(AdType::Banner), c.Banner);
  }
  // Chosen before any time passes, so initialisation itself meets a platform with no ids: it still
  // completes, but no load reaches the provider.
  rw::ads::SetRunningPlatform(rw::ads::Platform::Other);
  rw::LogCapture log;
  Seconds(0.6f);
  EXPECT_TRUE(Manager().IsInit);
  EXPECT_TRUE(log.Contains("Ads Not supported on this platform"));
  EXPECT_EQ(House().Loads, 0);
  Ask();
  EXPECT_FALSE(HouseAdPanel::instance);
}

TEST_F(Ads, TheBannerIsOffUntilAskedForAndGoesWhenHidden) {
  Seconds(0.6f);
  EXPECT_FALSE(House().BannerShown);
  Manager().LoadBannerAd();
  Seconds(0.5f);
  EXPECT_TRUE(House().BannerShown);
  EXPECT_NE(Canvas->FindChild("HouseAdBanner"), nullptr);
  Manager().HideBannerAd();
  Frames(1);
  EXPECT_FALSE(House().BannerShown);
  EXPECT_FALSE(Manager().bannerView);
}

TEST_F(Ads, AFailingBannerIsAskedAgainAfterAPauseNotEveryFrame) {
  Seconds(0.6f);
  House().NoFill = true;
  rw::LogCapture log;
  Manager().LoadBannerAd();
  // Five seconds span many frames, so asking again in each of them would log far more than one
  // failure.
  Seconds(5);
  EXPECT_EQ(log.Count("Banner view failed to load an ad with error"), 1);
}
