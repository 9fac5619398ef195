#pragma once
// The game's only ad provider: its own house advertisements. Nothing leaves the machine and
// nothing is recorded: a rewarded "video" is a full-screen card of ours (HouseAdPanel)
// about one of the game's tools or rugs, the banner a strip of the same kind
// ("HouseAdBanner" template). Answers come AnswerSeconds of real time after the request,
// as a network's would, so callers meet the same "not loaded yet" states.
//
// For tests and for trying the failure paths by hand (`set /ads/HouseAds/NoFill true`):
//   NoFill      loads answer with no ad and no error
//   FailLoad    when not empty, loads fail with this error text
//   FailToOpen  showing a loaded ad fails
//   AdSeconds   the countdown of the card

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class SceneObject;
}

class HouseAds : public rw::Component, public rw::ads::AdProvider {
  RW_COMPONENT(HouseAds)

  inline static rw::Handle<HouseAds> instance;
  static constexpr const char* BannerTemplate = "HouseAdBanner";

  float AnswerSeconds = 0.25f;
  float AdSeconds = 5;
  bool NoFill = false;
  std::string FailLoad;
  bool FailToOpen = false;
  // What happened, for the dump and tests.
  int Loads = 0;
  int Shows = 0;
  bool BannerShown = false;
  rw::ads::AdPosition BannerPosition = rw::ads::AdPosition::Bottom;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Initialize(const std::string& appId, std::function<void(rw::ads::InitializationStatus)> done) override;
  void LoadRewarded(const std::string& unitId, const rw::ads::AdRequest& request,
                    rw::ads::RewardedLoaded done) override;
  std::shared_ptr<rw::ads::BannerView> CreateBanner(const std::string& unitId, rw::ads::AdSize size,
                                                    rw::ads::AdPosition position) override;

  // Runs `answer` after AnswerSeconds of real time (in a later frame, never inside the call).
  void Later(std::function<void()> answer);
  void SetBannerShown(bool shown, rw::ads::AdPosition position);

 private:
  struct Pending {
    float Left;
    std::function<void()> Answer;
  };
  std::vector<Pending> Pending_;
  rw::Handle<rw::SceneObject> Strip_;
};
