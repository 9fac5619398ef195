#pragma once
// The first scene's front until the shop hub exists: the workshop seen from the door, the
// balances, and one button per rug job that starts its cleaning session, so a player can
// play every rug. The shop hub of a later issue replaces the panel, not the room.

namespace content {
void BuildWorkshopFront();
}
