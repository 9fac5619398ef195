#pragma once
// Where the shared interface pieces call into screens that arrive with later work: the
// interface sounds of the audio channels, the session screen's tool wall, the tool shop,
// the hub's leaderboard button, the hint and settings panels. Each hook is empty until
// its screen sets it; an empty hook logs that the step was skipped, so nothing looks as
// if it ran. Tests set them to watch what the popups and buttons ask for.

#include <functional>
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
// The hub's bottom row: the currency shop, the walk-in tool shop and its back button, the
// task panel.
inline std::function<void()> OpenCurrencyShop;
inline std::function<void()> OpenWalkInShop;
inline std::function<void()> WalkInShopBack;
inline std::function<void()> OpenTaskPanel;
// AudioManager: effects sound n (9 coins).
inline std::function<void(int n)> PlayEffectsSound;
// Canvasmanager.UpdateMainCanvasStats(): the hub shows the balances again.
inline std::function<void()> UpdateMainCanvasStats;
// The hub's coin total on screen, where reward coins fly to (null: not on screen).
inline std::function<rw::SceneObject*()> HubCoinPosition;
// The hub's plus signs beside the coin and gem totals (hidden while the currency shop is up).
inline std::function<void(bool shown)> SetHubPlusSigns;

inline void Clear() {
  PlayInterfaceSound = {};
  OpenToolWall = {};
  OpenToolShop = {};
  PressLeaderboardButton = {};
  OpenHintPanel = {};
  OpenSettings = {};
  OpenCurrencyShop = {};
  OpenWalkInShop = {};
  WalkInShopBack = {};
  OpenTaskPanel = {};
  PlayEffectsSound = {};
  UpdateMainCanvasStats = {};
  HubCoinPosition = {};
  SetHubPlusSigns = {};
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
