/*
 * Keeps a rewarded video and, when wanted, a banner loaded through the ad provider. InitializeAds
 * starts the provider, and its completion sets IsInit, without which the load and show methods
 * return at once; it then loads the first video and any banner already asked for. When a video
 * closes or fails to open, the next one is requested. Callbacks may arrive after this object is
 * gone, so those that touch it hold a handle and test it first.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

using rw::Log::Error;
using rw::Log::Info;
namespace ads = rw::ads;

// Only the instance that is kept starts the ads; a duplicate returns before it reaches the
// provider.
void AdManager::Awake() {
  if (!rw::KeepFirstInstance(instance, this, true)) return;
  InitializeAds();
}

void AdManager::OnDestroy() {
  // A duplicate being destroyed leaves here, ahead of the cleanup meant for the kept instance.
  if (instance.Get() != this) return;
  if (rewardedAd) rewardedAd->Destroy();
  if (bannerView) bannerView->Destroy();
  rewardedAd.reset();
  bannerView.reset();
}

void AdManager::InitializeAds() {
  if (IsInit) return;
  const ads::Platform p = ads::RunningPlatform();
  _gameId = p == ads::Platform::IPhone ? _iOSGameId : _androidGameId;
  ads::AdProvider* provider = ads::Provider();
  if (!provider) {
    Info("ads: no ad provider in this run; rewarded videos are not offered");
    // IsInit stays false, so later load and show calls do nothing.
    return;
  }
  rw::Handle<AdManager> self(this);
  provider->Initialize(_gameId, [self](ads::InitializationStatus status) {
    if (self) self->OnInitializationComplete(status);
  });
}

void AdManager::OnInitializationComplete(const ads::InitializationStatus& status) {
  Info("ads: initialization complete{}{}", status.Description.empty() ? "" : ": ", status.Description);
  IsInit = true;
  LoadRewardedVideoAd();
  if (BannerWanted) LoadBannerAd();
}

// A wish made before initialization is only remembered, and OnInitializationComplete acts on it.
// Asking again while a banner exists leaves that banner as it is.
void AdManager::SetBannerWanted(bool wanted) {
  BannerWanted = wanted;
  if (!IsInit) return;
  if (wanted && !bannerView)
    LoadBannerAd();
  else if (!wanted)
    HideBannerAd();
}

std::string AdManager::getAdID(AdType adType) const {
  const AdID* id = adType == AdType::Banner ? &_bannerID : adType == AdType::Rewarded ? &_rewardedVideoID : nullptr;
  if (!id) return {};
  switch (ads::RunningPlatform()) {
    case ads::Platform::IPhone: return id->IOS_ID;
    case ads::Platform::Android: return id->Android_ID;
    // Editor runs have no unit of their own: they use the Android one, or the iOS one when that is
    // empty.
    case ads::Platform::WindowsEditor:
    case ads::Platform::OSXEditor:
    case ads::Platform::LinuxEditor: return !id->Android_ID.empty() ? id->Android_ID : id->IOS_ID;
    case ads::Platform::Other: return {};
  }
  return {};
}

void AdManager::LoadRewardedVideoAd() {
  if (!IsInit) return;
  const std::string unit = getAdID(AdType::Rewarded);
  if (unit.empty()) {
    Info("Ads Not supported on this platform");
    return;
  }
  // The old video is given up before the request, so none can be shown until the callback stores
  // the new one. A failed load is only logged; the next ShowRewardedVideoAd call asks again.
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  ads::AdProvider* provider = ads::Provider();
  if (!provider) return;
  ++LoadsStarted;
  rw::Handle<AdManager> self(this);
  provider->LoadRewarded(unit, ads::AdRequest{},
                         [self](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
                           if (!self) return;
                           if (!ad || error) {
                             Error("Rewarded ad failed to load an ad with error : {}",
                                   error ? error->Message : std::string("no ad came back"));
                             return;
                           }
                           Info("Rewarded ad loaded with response : {}", ad->ResponseInfo());
                           self->rewardedAd = ad;
                           self->AttachRewardedHandlers(*ad);
                         });
}

void AdManager::AttachRewardedHandlers(ads::RewardedAd& ad) {
  rw::Handle<AdManager> self(this);
  ad.Events.OnAdPaid = [](ads::AdValue v) { Info("Rewarded ad paid {} {}.", v.Value, v.CurrencyCode); };
  ad.Events.OnAdImpressionRecorded = [] { Info("Rewarded ad recorded an impression."); };
  ad.Events.OnAdClicked = [] { Info("Rewarded ad was clicked."); };
  ad.Events.OnAdFullScreenContentOpened = [] { Info("Rewarded ad full screen content opened."); };
  ad.Events.OnAdFullScreenContentClosed = [self] {
    Info("Rewarded ad full screen content closed.");
    if (self) self->LoadRewardedVideoAd();
  };
  ad.Events.OnAdFullScreenContentFailed = [self](ads::AdError e) {
    Error("Rewarded ad failed to open full screen content with error : {}", e.Message);
    if (self) self->LoadRewardedVideoAd();
  };
}

bool AdManager::IsRewardedAdLoaded() const { return IsInit && rewardedAd && rewardedAd->CanShowAd(); }

// When no video is ready this starts a load and returns; `onRewarded` is dropped, not called
// later.
void AdManager::ShowRewardedVideoAd(std::function<void()> onRewarded) {
  if (!IsInit) return;
  if (!IsRewardedAdLoaded()) {
    LoadRewardedVideoAd();
    return;
  }
  // A provider that reported the reward twice must not pay twice.
  auto paid = std::make_shared<bool>(false);
  rw::Handle<AdManager> self(this);
  // This copy keeps the video object alive for the length of the Show call, even if a handler
  // loads the next one and resets rewardedAd.
  std::shared_ptr<ads::RewardedAd> ad = rewardedAd;
  // The flag is shared, so copies of this callback see the same value. `onRewarded` runs even if
  // the manager is gone; only its counter is skipped.
  ad->Show([self, paid, onRewarded = std::move(onRewarded)](ads::Reward) {
    if (*paid) return;
    *paid = true;
    if (self) ++self->RewardsPaid;
    if (onRewarded) onRewarded();
  });
}

void AdManager::LoadBannerAd() {
  if (!IsInit) return;
  ads::AdProvider* provider = ads::Provider();
  if (!provider) return;
  if (bannerView) bannerView->Destroy();
  bannerView = provider->CreateBanner(getAdID(AdType::Banner), ads::FullWidthBanner, _bannerPosition);
  if (!bannerView) return;
  rw::Handle<AdManager> self(this);
  bannerView->OnBannerAdLoaded = [self](std::string response) {
    Info("Banner view loaded an ad with response : {}", response);
    if (self) self->HandleOnBannerAdLoaded(response);
  };
  // Asked again after a pause: a provider that keeps failing at once would otherwise be
  // asked every frame, with an error line each time.
  bannerView->OnBannerAdLoadFailed = [self](ads::AdError e) {
    if (self)
      self->Invoke("LoadBannerAd", BannerRetrySeconds, [self] {
        if (self) self->LoadBannerAd();
      });
    Error("Banner view failed to load an ad with error : {}", e.Message);
  };
  bannerView->Events.OnAdPaid = [](ads::AdValue v) { Info("Banner view paid {} {}.", v.Value, v.CurrencyCode); };
  bannerView->Events.OnAdImpressionRecorded = [] { Info("Banner view recorded an impression."); };
  bannerView->Events.OnAdClicked = [] { Info("Banner view was clicked."); };
  bannerView->Events.OnAdFullScreenContentOpened = [] { Info("Banner view full screen content opened."); };
  bannerView->Events.OnAdFullScreenContentClosed = [] { Info("Banner view full screen content closed."); };
  // Requested last, so the handlers are in place even if the provider answers at once.
  bannerView->LoadAd(ads::AdRequest{});
}

void AdManager::HandleOnBannerAdLoaded(const std::string&) {
  Info("Banner loaded");
  ShowBannerAd();
}

void AdManager::ShowBannerAd() {
  if (IsInit && bannerView) bannerView->Show();
}

// Destroys the banner instead of just hiding it, so SetBannerWanted(true) finds no view and loads
// a fresh one.
void AdManager::HideBannerAd() {
  if (!IsInit) return;
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
}
