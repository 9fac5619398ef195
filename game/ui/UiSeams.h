#pragma once
// Where the shared interface pieces call into screens that arrive with other work: the
// interface sounds of the audio channels, the session screen's tool wall, the shops, the
// hub's boards and buttons, the hint, settings, task and profile panels, the tutorial.
// Each seam is empty until its screen fills it at start-up; an empty seam logs that the
// step was skipped (engine/core/Seam.h), so nothing looks as if it ran. Tests fill them to
// watch what the popups and buttons ask for, and empty them all with Clear().

#include <string>

#include "engine/core/Seam.h"
#include "game/player/BaseToolType.h"

namespace rw {
class SceneObject;
}

namespace UiSeams {
template <typename Signature>
using Seam = rw::Seam<Signature>;

// AudioManager: interface sound number n (0 back, 6 open, 7 refusal, 9 assistant hint).
inline Seam<void(int n)> PlayInterfaceSound{"ui", "the interface sound"};
// The session screen's ChooseToolsButton then ChooseBTN: back to the tool wall.
inline Seam<void()> OpenToolWall{"ui", "the tool wall"};
// ToolsPanelScript.ShowUI(GamePlay, family): the tool shop, from a session or not.
inline Seam<void(bool gamePlay, BaseToolType family)> OpenToolShop{"ui", "the tool shop"};
// The hub's fifth bottom button (the leaderboard), made usable and pressed.
inline Seam<void()> PressLeaderboardButton{"ui", "the hub's leaderboard button"};
// HintPanel.ShowUI() and SettingPanel.ShowUI() from the main menu.
inline Seam<void()> OpenHintPanel{"ui", "the hint panel"};
inline Seam<void()> OpenSettings{"ui", "the settings panel"};
// The currency shop panel (coins and gems).
inline Seam<void()> OpenCurrencyShop{"ui", "the currency shop"};
// The walk-in tool shop, and its back button.
inline Seam<void()> OpenWalkInShop{"ui", "the walk-in shop"};
inline Seam<void()> WalkInShopBack{"ui", "the walk-in shop's back button"};
// The task panel, the player's profile panel and the intro tutorial.
inline Seam<void()> OpenTaskPanel{"ui", "the task panel"};
inline Seam<void()> OpenProfilePanel{"ui", "the profile panel"};
inline Seam<void()> OpenIntroTutorial{"ui", "the intro tutorial"};
// Fills the hub's leaderboard board with the online leaderboard.
inline Seam<void(rw::SceneObject& board)> BuildHubLeaderboard{"ui", "the hub's leaderboard"};
// The pictures of the hub's top-fan figures.
inline Seam<void(rw::SceneObject& fans)> BuildTopFans{"ui", "the top fans"};
// The hub's player-name label, refreshed after a name change; its developer message page,
// shown once after the first sign-up.
inline Seam<void(const std::string& name)> SetHubPlayerName{"ui", "the hub's player-name label"};
inline Seam<void()> ShowDeveloperMessagePage{"ui", "the hub's developer message page"};
// AudioManager: effects sound n (9 coins).
inline Seam<void(int n)> PlayEffectsSound{"ui", "the effects sound"};
// Canvasmanager.UpdateMainCanvasStats(): the hub shows the balances again.
inline Seam<void()> UpdateMainCanvasStats{"ui", "the hub's totals"};
// The hub's coin total on screen, where reward coins fly to (null: not on screen).
inline Seam<rw::SceneObject*()> HubCoinPosition{"ui", "the hub's coin position", nullptr};
// The hub's plus signs beside the coin and gem totals (hidden while the currency shop is up).
inline Seam<void(bool shown)> SetHubPlusSigns{"ui", "the hub's plus signs"};

// Empties every seam above.
inline void Clear() { rw::SeamBase::ClearAll("ui"); }

// Older forms, kept for callers that name the step themselves: the seam's own name is
// what the log says.
void SkippedStep(const char* what);
template <typename S, typename... Args>
decltype(auto) Call(const S& seam, const char* /*what*/, Args&&... args) {
  return seam(std::forward<Args>(args)...);
}
}  // namespace UiSeams
