#pragma once
// The end of a session in the cleaning scene: the end camera view above the rug, the
// camera that photographs the dirty rug, the end panel (before/after picture, score,
// experience, coins, the video and collect buttons) and the flying coin. The panel is
// built hidden with the scene; the end sequence (game/session/end) shows it.
//
// Buttons for scripts: "MainCanvas/EndGamePlanel/EndCard/RewardVideoButton" and
// "MainCanvas/EndGamePlanel/EndCard/CollectButton".

namespace rw {
class World;
}
class GameManager;

namespace content {
// Adds the end to a cleaning scene being built; points SessionSeams::EndGameSequence at it.
void BuildEndPanel(GameManager& session);
// The flying coin ("Coin"): a gold interface coin, for the session end and the rewards.
void RegisterCoinTemplate(rw::World& world);
}  // namespace content
