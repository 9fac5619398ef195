#pragma once
// The end of a session in the cleaning scene: the end camera view above the rug, the
// camera that photographs the dirty rug, the end music and the coins' jingle, and the
// templates of the end panel ("EndGamePanel": before/after picture, score, experience,
// coins, the video and collect buttons) and of the flying coin. The panel opens hidden
// with the scene through the panel pattern; the end sequence (game/session/end) shows it.
//
// Buttons for scripts: "MainCanvas/EndGamePlanel/EndCard/RewardVideoButton" and
// "MainCanvas/EndGamePlanel/EndCard/CollectButton".

namespace rw {
class World;
}
class GameManager;

namespace content {
// At start-up: the end panel's and the coin's templates, and SessionSeams::EndGameSequence
// pointed at the session end of whichever cleaning scene runs. Safe to call again.
void InstallSessionEnd(rw::World& world);
// Adds the end to a cleaning scene being built (installing the above if it is not yet).
void BuildEndPanel(GameManager& session);
// The end panel's look ("EndGamePanel"), opened through the panel pattern.
void RegisterEndPanelTemplate(rw::World& world);
// The flying coin ("Coin"): a gold interface coin, for the session end and the rewards.
void RegisterCoinTemplate(rw::World& world);
}  // namespace content
