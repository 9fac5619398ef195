/*
 * Registers itself as the ad provider and answers requests through a queue of delayed callbacks
 * that Update counts down in real time. A rewarded load hands out an ad object whose Show opens a
 * HouseAdPanel and connects the panel's callbacks to the caller's handlers. A banner object only
 * passes its wish to SetBannerShown, and Update then creates the strip on the scene's canvas. Ads
 * and banners hold the provider by handle and check it before use, because callers may keep them
 * longer than the provider lives.
 */
#include "game/ads/HouseAds.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/HouseAdPanel.h"

namespace ads = rw::ads;

namespace {

// An ad that can be shown once: after the first Show, Destroy, or the loss of the provider,
// CanShowAd stays false and the caller has to load another.
class HouseRewardedAd : public ads::RewardedAd {
 public:
  HouseRewardedAd(rw::Handle<HouseAds> provider, int number) : Provider_(provider), Number_(number) {}
  bool CanShowAd() const override { return !Shown_ && !Destroyed_ && Provider_; }
  std::string ResponseInfo() const override { return "house advertisement " + std::to_string(Number_); }
  void Destroy() override { Destroyed_ = true; }

  void Show(std::function<void(ads::Reward)> onReward) override {
    AdEvents_ = Events;  // the handlers may replace this ad while it shows
    if (!CanShowAd()) {
      if (AdEvents_.OnAdFullScreenContentFailed) AdEvents_.OnAdFullScreenContentFailed({"this ad was already shown"});
      return;
    }
    // Marked before the card opens, so an ad whose card fails to open is used up as well.
    Shown_ = true;
    HouseAds* provider = Provider_.Get();
    HouseAdPanel* panel = provider->FailToOpen ? nullptr : HouseAdPanel::ShowUI(provider->AdSeconds);
    if (!panel) {
      ads::AdEvents events = AdEvents_;
      // This failure arrives through the delay queue, while the refusal of an already used ad
      // above is reported inside the call.
      provider->Later([events] {
        if (events.OnAdFullScreenContentFailed) events.OnAdFullScreenContentFailed({"the card could not be opened"});
      });
      return;
    }
    ++provider->Shows;
    panel->OnReward = [onReward] {
      if (onReward) onReward({"house", 1});
    };
    // The closures own copies of the handlers and do not touch this ad, so the close is still
    // reported if the caller drops the ad while the card is up.
    ads::AdEvents events = AdEvents_;
    panel->OnClosed = [events](bool) {
      if (events.OnAdFullScreenContentClosed) events.OnAdFullScreenContentClosed();
    };
    // Called last, when the panel's reward and close callbacks are already in place.
    if (events.OnAdFullScreenContentOpened) events.OnAdFullScreenContentOpened();
  }

 private:
  rw::Handle<HouseAds> Provider_;
  int Number_;
  bool Shown_ = false;
  bool Destroyed_ = false;
  ads::AdEvents AdEvents_;
};

class HouseBanner : public ads::BannerView {
 public:
  HouseBanner(rw::Handle<HouseAds> provider, ads::AdPosition position) : Provider_(provider), Position_(position) {}
  void LoadAd(const ads::AdRequest&) override {
    HouseAds* p = Provider_.Get();
    if (!p) return;
    // Handlers and failure switches are copied at the time of the request; changing them during
    // the wait affects only later loads.
    auto loaded = OnBannerAdLoaded;
    auto failed = OnBannerAdLoadFailed;
    const std::string fail = p->FailLoad;
    const bool noFill = p->NoFill;
    p->Later([loaded, failed, fail, noFill] {
      // Having nothing to show counts as a failed load for a banner, whereas LoadRewarded reports
      // it as no ad and no error. A FailLoad text takes precedence over the standard message.
      if (!fail.empty() || noFill) {
        if (failed) failed({fail.empty() ? "no house banner to show" : fail});
      } else if (loaded) {
        loaded("house banner");
      }
    });
  }
  void Show() override {
    Shown_ = true;
    if (HouseAds* p = Provider_.Get()) p->SetBannerShown(true, Position_);
  }
  void Hide() override {
    Shown_ = false;
    if (HouseAds* p = Provider_.Get()) p->SetBannerShown(false, Position_);
  }
  void Destroy() override { Hide(); }
  bool IsShown() const override { return Shown_; }
  ads::AdPosition Position() const override { return Position_; }

 private:
  rw::Handle<HouseAds> Provider_;
  ads::AdPosition Position_;
  bool Shown_ = false;
};

}  // namespace

void HouseAds::Awake() {
  // A duplicate stops here and does not replace the registered provider.
  if (!rw::KeepFirstInstance(instance, this, true)) return;
  ads::SetProvider(this);
}

void HouseAds::OnDestroy() {
  // Both checks matter: a duplicate being destroyed, or a provider replaced by another, must not
  // clear the current registration.
  if (instance.Get() == this && ads::Provider() == this) ads::SetProvider(nullptr);
}

// With the default 0.25 s and frames of 0.1 s, the time left goes 0.15, 0.05, -0.05, so the answer
// runs in the third update.
void HouseAds::Later(std::function<void()> answer) { Pending_.push_back({AnswerSeconds, std::move(answer)}); }

void HouseAds::Update() {
  const float dt = rw::Time::UnscaledDeltaTime();
  // Answers may ask for more (a failed banner asks again): those wait for a later frame.
  std::vector<Pending> due;
  for (auto it = Pending_.begin(); it != Pending_.end();) {
    it->Left -= dt;
    if (it->Left <= 0) {
      // Due answers are moved out before any of them runs, because an answer may call Later, and
      // growing Pending_ during this loop would invalidate the iterator. Erasing in place keeps
      // the order of requests.
      due.push_back(std::move(*it));
      it = Pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.Answer();
  // The strip lives on the scene's canvas; a new scene gets it back while it is on.
  if (BannerShown && !Strip_) {
    const char* root = rw::FindWithTag("MainCanvas2") ? "MainCanvas2" : "MainCanvas";
    if (rw::SceneObject* canvas = rw::FindWithTag(root)) {
      // Without the canvas or the template no strip is made, and BannerShown stays set, so each
      // later update tries again.
      if (rw::SceneObject* strip =
              rw::World::Current().HasTemplate(BannerTemplate) ? rw::Instantiate(BannerTemplate, canvas) : nullptr) {
        auto* rt = strip->GetComponent<rw::RectTransform>();
        const bool top = BannerPosition == ads::AdPosition::Top || BannerPosition == ads::AdPosition::TopLeft ||
                         BannerPosition == ads::AdPosition::TopRight;
        if (rt) rt->Place({0.5f, top ? 0.0f : 1.0f}, {0, 0}, rt->SizeDelta);
        Strip_.Reset(strip);
      }
    }
  }
}

// Showing only records the wish and leaves the creation to Update; hiding destroys the strip at
// once.
void HouseAds::SetBannerShown(bool shown, ads::AdPosition position) {
  BannerShown = shown;
  BannerPosition = position;
  if (!shown && Strip_) {
    rw::Destroy(Strip_.Get());
    Strip_.Reset();
  }
}

void HouseAds::Initialize(const std::string& appId, std::function<void(ads::InitializationStatus)> done) {
  Later([done, appId] {
    if (done) done({true, "house advertisements" + (appId.empty() ? std::string() : " for " + appId)});
  });
}

void HouseAds::LoadRewarded(const std::string&, const ads::AdRequest&, ads::RewardedLoaded done) {
  ++Loads;
  // The running count of load requests, failed ones included, becomes the ad's number in
  // ResponseInfo.
  const int number = Loads;
  const std::string fail = FailLoad;
  const bool noFill = NoFill;
  rw::Handle<HouseAds> self(this);
  Later([self, done, number, fail, noFill] {
    if (!done) return;
    // Three outcomes, tested in this order: an error text gives no ad and an error, no fill gives
    // neither, and otherwise the caller receives a new ad.
    if (!fail.empty())
      done(nullptr, ads::AdError{fail});
    else if (noFill || !self)
      done(nullptr, std::nullopt);
    else
      done(std::make_shared<HouseRewardedAd>(self, number), std::nullopt);
  });
}

std::shared_ptr<ads::BannerView> HouseAds::CreateBanner(const std::string&, ads::AdSize, ads::AdPosition position) {
  return std::make_shared<HouseBanner>(rw::Handle<HouseAds>(this), position);
}
