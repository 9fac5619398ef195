#pragma once
// Where the shared interface pieces call into screens that arrive with later work: the
// interface sounds of the audio channels, the session screen's tool wall, the tool shop,
// the hub's leaderboard button, the hint and settings panels. Each hook is empty until
// its screen sets it; an empty hook logs that the step was skipped, so nothing looks as
// if it ran. Tests set them to watch what the popups and buttons ask for.

#include <functional>
#include <string>
#include <utility>

#include "game/player/BaseToolType.h"

namespace rw {
class SceneObject;
}

namespace UiSeams {
// AudioManager: interface sound number n (0 back, 6 open, 7 refusal, 9 assistant hint).
inline std::function<void(int n)> PlayInterfaceSound;
// The session screen's ChooseToolsButton then ChooseBTN: back to the tool wall.
inline std::function<void()> OpenToolWall;
// ToolsPanelScript.ShowUI(GamePlay, family): the tool shop, from a session or not.
inline std::function<void(bool gamePlay, BaseToolType family)> OpenToolShop;
// The hub's fifth bottom button (the leaderboard), made usable and pressed.
inline std::function<void()> PressLeaderboardButton;
// HintPanel.ShowUI() and SettingPanel.ShowUI() from the main menu.
inline std::function<void()> OpenHintPanel;
inline std::function<void()> OpenSettings;
// The hub: its leaderboard board filled with the online leaderboard, the top-fan figures'
// pictures, and the player profile panel.
inline std::function<void(rw::SceneObject& board)> BuildHubLeaderboard;
inline std::function<void(rw::SceneObject& fans)> BuildTopFans;
inline std::function<void()> OpenProfilePanel;
// The hub's balance labels and player-name label, refreshed after a backend answer or a
// name change; its developer message page, shown once after the first sign-up.
inline std::function<void()> RefreshHubBalances;
inline std::function<void(const std::string& name)> SetHubPlayerName;
inline std::function<void()> ShowDeveloperMessagePage;

inline void Clear() {
  PlayInterfaceSound = {};
  OpenToolWall = {};
  OpenToolShop = {};
  PressLeaderboardButton = {};
  OpenHintPanel = {};
  OpenSettings = {};
  BuildHubLeaderboard = {};
  BuildTopFans = {};
  OpenProfilePanel = {};
  RefreshHubBalances = {};
  SetHubPlayerName = {};
  ShowDeveloperMessagePage = {};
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
