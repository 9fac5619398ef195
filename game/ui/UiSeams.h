#pragma once
// Where the shared interface pieces call into screens that arrive with later work: the
// session screen's tool wall, the hub's leaderboard button, and the first scene's tool
// shop, hint and settings buttons. (The interface sounds and the session's own tool shop
// are SessionSeams::PlayInterfaceSound and SessionSeams::OpenToolShop.) Each hook is empty until
// its screen sets it; an empty hook logs that the step was skipped, so nothing looks as
// if it ran. Tests set them to watch what the popups and buttons ask for.

#include <functional>
#include <utility>

#include "game/player/BaseToolType.h"

namespace UiSeams {
// The session screen's ChooseToolsButton then ChooseBTN: back to the tool wall.
inline std::function<void()> OpenToolWall;
// ToolsPanelScript.ShowUI(GamePlay, family): the tool shop opened from the first scene.
inline std::function<void(bool gamePlay, BaseToolType family)> OpenToolShop;
// The hub's fifth bottom button (the leaderboard), made usable and pressed.
inline std::function<void()> PressLeaderboardButton;
// HintPanel.ShowUI() and SettingPanel.ShowUI() from the main menu.
inline std::function<void()> OpenHintPanel;
inline std::function<void()> OpenSettings;

inline void Clear() {
  OpenToolWall = {};
  OpenToolShop = {};
  PressLeaderboardButton = {};
  OpenHintPanel = {};
  OpenSettings = {};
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
}  // namespace UiSeams
