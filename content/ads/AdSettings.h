#pragma once
// The ad service's settings: the app's identifiers and the ad-unit identifiers of the banner
// and the rewarded ad for each platform, and where the banner stands, read from ads.json in
// the set-up data folder:
//   {"androidGameId": "...", "iOSGameId": "...",
//    "banner": {"Android_ID": "...", "IOS_ID": "..."}, "rewardedVideo": {...},
//    "bannerPosition": "Bottom" | "Top"}
// A missing file leaves every identifier empty (ads are then not supported here); a broken
// one does the same with one error line naming the file and the fault.

class AdManager;

namespace content {
void ApplyAdSettings(AdManager& ads);
}
