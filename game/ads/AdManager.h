#pragma once
// The game's one gateway to advertising (engine/ads/AdService.h): it initialises the
// provider once per run, keeps one rewarded ad loaded, shows it when a player asks for a
// bonus and runs the caller's reward action only once the reward is earned, and can show
// a banner. Nothing here shows an ad unasked: rewarded ads open from the player's own
// button presses, and no code of the game calls the banner operations (the desktop
// settings' banner switch does, off by default).
//
// Provider failures are logged and never shown to the player; a show request without a
// ready ad starts a load and does nothing else (IsRewardedAdLoaded() tells callers).
// Every reward action runs at most once per request, whatever the provider reports.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The ad-unit identifier for each platform (issued by the ad network for the app).
struct AdID {
  std::string Android_ID;
  std::string IOS_ID;
};

enum class AdType { Banner = 0, Rewarded = 2 };

class AdManager : public rw::Component {
  RW_COMPONENT(AdManager)

  inline static rw::Handle<AdManager> instance;

  std::shared_ptr<rw::ads::BannerView> bannerView;
  std::shared_ptr<rw::ads::RewardedAd> rewardedAd;
  bool IsInit = false;
  std::string _androidGameId;
  std::string _iOSGameId;
  std::string _gameId;
  AdID _bannerID;
  AdID _rewardedVideoID;
  rw::ads::AdPosition _bannerPosition = rw::ads::AdPosition::Bottom;
  static constexpr float BannerRetrySeconds = 30;

  void Awake() override;
  void OnDestroy() override;

  void InitializeAds();
  void OnInitializationComplete(const rw::ads::InitializationStatus& status);
  void LoadRewardedVideoAd();
  bool IsRewardedAdLoaded() const;
  void ShowRewardedVideoAd(std::function<void()> onRewarded);
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void HandleOnBannerAdLoaded(const std::string& response);
  // The player's banner switch (off unless turned on): loads and shows the banner once
  // initialised, or removes it.
  void SetBannerWanted(bool wanted);
  bool BannerWanted = false;
  // The unit of a type on the running platform; empty when there is none.
  std::string getAdID(AdType adType) const;

  // Counts for the dump and tests.
  int LoadsStarted = 0;
  int RewardsPaid = 0;

 private:
  void AttachRewardedHandlers(rw::ads::RewardedAd& ad);
};
