#pragma once
// The session screen of the cleaning scene: the pegboard on the back wall with every
// catalogue tool hanging on it (its own model, or a neutral shape until its kind has a
// template), the wall's camera views, and the interface of the wall and rug views (tool
// list with the family filter, details panel with the stock line, hint rows, water gauge,
// eye button, balances, and the buttons into the shop, hints, settings and menu).
//
// Needs the room (camera rig on the main camera, the rug view) and the progress bars of
// CleaningScene.cpp; the session driver is given.

#include <vector>

#include "game/player/ToolClen.h"

class GameManager;

namespace content {
// Finds the room's "RugView" and "MainCanvas" by name; gives the rug view the opening move.
void BuildToolWall(GameManager& session);
// Takes a tool as a player does on the session screen: present it, then take it (ending
// the opening early when it is still running), without the Take button's stock check (a
// developer shortcut; the stock check is the button's). False when the screen is not there
// or the tool was not taken (not available, no template).
bool TakeToolFromWall(int toolId);
// Each catalogue tool's picture in the interface atlas, under its ToolPic name (the shop's
// intake panel shows them too).
void DrawToolIcons(const std::vector<ToolClen>& catalogue);
// Where the tools hang: columns and rows of the pegboard.
inline constexpr int ToolWallColumns = 10;
inline constexpr int ToolWallRows = 4;
}  // namespace content
