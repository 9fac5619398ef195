/*
 * Lets scripts inspect and steer the ad service. A dump function reports on the manager, the house
 * provider and the open card, a setter changes the platform and the provider's switches, and the
 * calls drive ads through the manager or close the card. Each function looks up the current
 * instances when it runs, so nothing here holds on to them; the one state kept is a reward
 * counter. Setter and calls answer with an empty string on success and a message otherwise.
 */
#include "content/ads/AdCommands.h"

#include <nlohmann/json.hpp>

#include "engine/debug/DebugDump.h"
#include "engine/app/DevCommands.h"
#include "game/ads/AdManager.h"
#include "game/ads/HouseAdPanel.h"
#include "game/ads/HouseAds.h"

namespace content {
namespace {
using nlohmann::json;
namespace ads = rw::ads;

// Rewards earned by `call ads.ShowRewarded`, so a script can count them.
int ScriptRewards = 0;

const char* PlatformName(ads::Platform p) {
  switch (p) {
    case ads::Platform::Android: return "Android";
    case ads::Platform::IPhone: return "IPhone";
    case ads::Platform::WindowsEditor: return "WindowsEditor";
    case ads::Platform::OSXEditor: return "OSXEditor";
    case ads::Platform::LinuxEditor: return "LinuxEditor";
    case ads::Platform::Other: return "Other";
  }
  return "Other";
}

// Gives no value at all without an AdManager. Without a HouseAds provider its key is left out,
// while a card that isn't open is reported as an explicit null.
std::optional<json> Dump() {
  AdManager* a = AdManager::instance.Get();
  if (!a) return std::nullopt;
  json j{{"IsInit", a->IsInit},
         {"loaded", a->IsRewardedAdLoaded()},
         {"LoadsStarted", a->LoadsStarted},
         {"RewardsPaid", a->RewardsPaid},
         {"scriptRewards", ScriptRewards},
         {"platform", PlatformName(ads::RunningPlatform())},
         {"rewardedUnit", a->getAdID(AdType::Rewarded)},
         {"bannerUnit", a->getAdID(AdType::Banner)},
         {"banner", static_cast<bool>(a->bannerView)}};
  if (HouseAds* h = HouseAds::instance.Get())
    j["HouseAds"] = {{"NoFill", h->NoFill},          {"FailLoad", h->FailLoad}, {"FailToOpen", h->FailToOpen},
                     {"AdSeconds", h->AdSeconds},    {"Loads", h->Loads},       {"Shows", h->Shows},
                     {"BannerShown", h->BannerShown}};
  if (HouseAdPanel* p = HouseAdPanel::instance.Get())
    j["card"] = {{"Remaining", p->Remaining}, {"Rewarded", p->Rewarded}};
  else
    j["card"] = nullptr;
  return j;
}

std::string Set(const std::string& path, const json& v) {
  HouseAds* h = HouseAds::instance.Get();
  // Handled before the provider check, so the platform can be changed even where no HouseAds
  // exists.
  if (path == "/platform") {
    if (!v.is_string()) return "the platform is a name";
    // Matching against PlatformName keeps the accepted spellings equal to those the dump prints;
    // case matters.
    for (ads::Platform p : {ads::Platform::Android, ads::Platform::IPhone, ads::Platform::WindowsEditor,
                            ads::Platform::OSXEditor, ads::Platform::LinuxEditor, ads::Platform::Other})
      if (v.get<std::string>() == PlatformName(p)) {
        ads::SetRunningPlatform(p);
        return "";
      }
    return "no platform named " + v.get<std::string>();
  }
  if (!h) return "no house ad provider here";
  // The comma expression assigns first and then returns the empty success text. A known path with
  // a value of the wrong type falls through to the list of settable paths at the end.
  if (path == "/HouseAds/NoFill" && v.is_boolean()) return h->NoFill = v.get<bool>(), "";
  if (path == "/HouseAds/FailToOpen" && v.is_boolean()) return h->FailToOpen = v.get<bool>(), "";
  if (path == "/HouseAds/FailLoad" && v.is_string()) return h->FailLoad = v.get<std::string>(), "";
  // Whole numbers pass too: 5 is stored as 5.0f.
  if (path == "/HouseAds/AdSeconds" && v.is_number()) return h->AdSeconds = v.get<float>(), "";
  return "settable: /ads/platform, /ads/HouseAds/NoFill, FailToOpen, FailLoad, AdSeconds (with a value of their type)";
}
}  // namespace

void InstallAdCommands() {
  rw::DebugDump::AddSection("ads", Dump);
  rw::DevCommands::AddSetter("ads", Set);
  rw::DevCommands::AddCall("ads.ShowRewarded", [](const std::vector<std::string>&) -> std::string {
    AdManager* a = AdManager::instance.Get();
    if (!a) return "no ad service here";
    // An empty reply means only that the ad was requested. The reward is counted when the manager
    // runs this callback, so a script should watch scriptRewards.
    a->ShowRewardedVideoAd([] { ++ScriptRewards; });
    return "";
  });
  rw::DevCommands::AddCall("ads.Load", [](const std::vector<std::string>&) -> std::string {
    AdManager* a = AdManager::instance.Get();
    if (!a) return "no ad service here";
    a->LoadRewardedVideoAd();
    return "";
  });
  rw::DevCommands::AddCall("ads.Banner", [](const std::vector<std::string>& args) -> std::string {
    AdManager* a = AdManager::instance.Get();
    if (!a) return "no ad service here";
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "needs on or off";
    if (args[0] == "on")
      a->LoadBannerAd();
    else
      a->HideBannerAd();
    return "";
  });
  rw::DevCommands::AddCall("ads.CloseCard", [](const std::vector<std::string>&) -> std::string {
    if (!HouseAdPanel::instance) return "no advertisement card is open";
    HouseAdPanel::instance->Close();
    return "";
  });
}

}  // namespace content
