#pragma once
// Puts the player state into the first scene: one object "GameHandler" carrying the
// GameHandler and the LevelControll, set up from the loaded data, with the rug
// templates as inactive children. When the first scene loads again the new copy
// destroys itself at creation and the first one lives on.

namespace content {
struct GameData;
void AddPlayerState(const GameData& data);
}  // namespace content
