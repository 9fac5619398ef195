#pragma once
// Where the cleaning session calls into parts of the game that arrive later: the message
// popups, the background music channel, the end sequence with its score and picture,
// the session screen's tool-complete side bar, and the gameplay tutorial. Each hook is
// empty until its subsystem sets it; an empty hook logs that the step was skipped, so
// nothing looks as if it ran. Tests set them to watch what the session asks for.

#include <functional>
#include <string>
#include <utility>

namespace rw {
class SceneObject;
}

namespace SessionSeams {
// ErrorMessagePOP.ShowUI(kind): 7 the end warning, 8 the end confirmation, 9 not enough
// water (the water tools, while their tank is empty).
inline std::function<void(int kind)> ShowPopup;
// The audio channels' background channel.
inline std::function<void()> StopBackgroundMusic;
// GameManager.EndGameSequence(): score, rewards, picture, back to the shop.
inline std::function<void()> EndGameSequence;
// The session screen's CompleteToolSideBar: shown when a tool covered every zone.
inline std::function<void(bool shown)> SetCompleteToolSideBar;
// The gameplay tutorial: its panel, and the objective buttons named by number
// ("Obj17HalfButton" is 17).
inline std::function<void()> OpenTutorialPanel;
inline std::function<void(int objective)> TutorialObjective;
// Whether panels of later parts are open (absent panels are closed): the hint or settings
// panel, any message popup, the tool shop.
inline std::function<bool()> IsHintOrSettingsPanelOpen;
inline std::function<bool()> IsMessagePopupOpen;
inline std::function<bool()> IsToolShopOpen;
// The audio channels' PlayBGMusic(track): the end of a session plays track 2.
inline std::function<void(int track)> PlayBackgroundMusic;
// The ad service's rewarded video; `onReward` runs when the player has earned the reward
// and never when the video was not shown.
inline std::function<void(std::function<void()> onReward)> ShowRewardedVideo;
// The end panel has opened (hidden until its picture is ready): the scene's other pieces
// that place themselves around it (the assistant) learn where it is.
inline std::function<void(rw::SceneObject& panel)> EndPanelOpened;

inline void Clear() {
  ShowPopup = {};
  StopBackgroundMusic = {};
  EndGameSequence = {};
  SetCompleteToolSideBar = {};
  OpenTutorialPanel = {};
  TutorialObjective = {};
  IsHintOrSettingsPanelOpen = {};
  IsMessagePopupOpen = {};
  IsToolShopOpen = {};
  PlayBackgroundMusic = {};
  ShowRewardedVideo = {};
  EndPanelOpened = {};
}

void SkippedStep(const char* what);

// Calls the hook, or logs that there is none yet.
template <typename Fn, typename... Args>
void Call(const Fn& hook, const char* what, Args&&... args) {
  if (hook)
    hook(std::forward<Args>(args)...);
  else
    SkippedStep(what);
}
}  // namespace SessionSeams
