#pragma once
// The advertising front: what the game's ad gateway needs from an ad provider, and the one
// provider slot. A provider initialises once, loads rewarded ads (each shown at most once)
// and banner views; every answer arrives through a callback, possibly frames later, and
// every event of a shown ad (paid, impression, clicked, opened, closed, failed to open)
// through the ad's own handlers. No library or network type appears here.
//
// The game ships one provider, its own house advertisements (game/ads/HouseAds.h): no
// network, nothing tracked.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rw::ads {

struct AdError {
  std::string Message;
};
// A fresh request carries nothing: no targeting, no identifiers of the player.
struct AdRequest {};
struct Reward {
  std::string Type;
  double Amount = 0;
};
// Revenue as a provider reports it: an amount in millionths of the currency unit.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode;
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// The full-width banner size.
struct AdSize {
  int Width = -1;  // -1: the screen's width
  int Height = 50;
};
inline constexpr AdSize FullWidthBanner{};
struct InitializationStatus {
  bool Ready = true;
  std::string Description;
};

// What a shown ad or banner reports. Each handler may be empty.
struct AdEvents {
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // False once shown or released.
  virtual bool CanShowAd() const = 0;
  // Shows the ad; `onReward` runs once if and when the player earns the reward.
  virtual void Show(std::function<void(Reward)> onReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
  AdEvents Events;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsShown() const = 0;
  virtual AdPosition Position() const = 0;
  std::function<void(std::string response)> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;
  AdEvents Events;
};

using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual void Initialize(const std::string& appId, std::function<void(InitializationStatus)> done) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

// The provider the game's ad gateway talks to (null: none).
AdProvider* Provider();
void SetProvider(AdProvider* provider);

// The platform the game runs on, as far as ads care (tests pretend others).
enum class Platform { Android, IPhone, WindowsEditor, OSXEditor, LinuxEditor, Other };
Platform RunningPlatform();
void SetRunningPlatform(std::optional<Platform> pretend);

}  // namespace rw::ads
