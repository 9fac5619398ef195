#pragma once
// Where the cleaning session calls into parts of the game that may not be in this build:
// the message popups, the music channel, the end sequence with its score and picture, the
// session screen's tool-complete side bar, the gameplay tutorial and the ad service. Each
// seam is empty until its subsystem fills it; an empty seam logs that the step was skipped
// (engine/core/Seam.h), so nothing looks as if it ran. Tests fill them to watch what the
// session asks for, and empty them with Clear().

#include <functional>

#include "engine/core/Seam.h"

namespace rw {
class SceneObject;
}

namespace SessionSeams {
template <typename Signature>
using Seam = rw::Seam<Signature>;

// ErrorMessagePOP.ShowUI(kind): 7 the end warning, 8 the end confirmation, 9 not enough
// water (the water tools, while their tank is empty), 10 not enough stock.
inline Seam<void(int kind)> ShowPopup{"session", "the message popup"};
// The audio channels' background channel.
inline Seam<void()> StopBackgroundMusic{"session", "stopping the background music"};
// GameManager.EndGameSequence(): score, rewards, picture, back to the shop.
inline Seam<void()> EndGameSequence{"session", "the end sequence"};
// The session screen's CompleteToolSideBar: shown when a tool covered every zone.
inline Seam<void(bool shown)> SetCompleteToolSideBar{"session", "the tool-complete side bar"};
// The gameplay tutorial: its panel, and the objective buttons named by number
// ("Obj17HalfButton" is 17).
inline Seam<void()> OpenTutorialPanel{"session", "the gameplay tutorial panel"};
inline Seam<void(int objective)> TutorialObjective{"session", "a tutorial objective"};
// Whether panels of other parts are open (absent panels are closed): the hint or settings
// panel, any message popup, the tool shop.
inline Seam<bool()> IsHintOrSettingsPanelOpen{"session", "asking for the hint and settings panels", false};
inline Seam<bool()> IsMessagePopupOpen{"session", "asking for the message popups", false};
inline Seam<bool()> IsToolShopOpen{"session", "asking for the tool shop", false};
// The audio channels' PlayBGMusic(track): the end of a session plays track 2.
inline Seam<void(int track)> PlayBackgroundMusic{"session", "the music channel"};
// The ad service's rewarded video; `onReward` runs when the player has earned the reward
// and never when the video was not shown.
inline Seam<void(std::function<void()> onReward)> ShowRewardedVideo{"session", "the rewarded video"};
// The end panel has been shown: the scene's pieces that stand over it (the assistant)
// move onto it.
inline Seam<void(rw::SceneObject& panel)> EndPanelShown{"session", "moving the assistant onto the end panel"};

// Empties every seam above.
inline void Clear() { rw::SeamBase::ClearAll("session"); }

// Older forms, kept for callers that name the step themselves: the seam's own name is
// what the log says.
void SkippedStep(const char* what);
template <typename S, typename... Args>
decltype(auto) Call(const S& seam, const char* /*what*/, Args&&... args) {
  return seam(std::forward<Args>(args)...);
}
}  // namespace SessionSeams
