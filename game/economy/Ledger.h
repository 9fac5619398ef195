#pragma once
// The rules every purchase, refill and claim of the economy follows, in one place:
//   - coins (or gems) are taken only when there are enough, so a balance never goes below 0;
//   - what is bought is given in the same step as the price is taken, never one without
//     the other;
//   - one action (a named button of one row) takes effect once per frame, so a double
//     tap that lands in one frame buys once;
//   - the new state is written to the preference store and flushed before the screen
//     shows the reward, so a process killed in between has either paid and received, or
//     neither.
// Also the shared little pieces of the shop screens: the sounds, the hub's refresh and the
// session's refresh after a purchase.
//
// Needs: the player state (GameHandler) and the preference store.

#include <cstdint>
#include <string>

#include "game/player/BaseToolType.h"

class GameHandler;

namespace Ledger {
// True the first time `action` is asked for in this frame; false for a repeat.
bool FirstThisFrame(const std::string& action);
// Takes `price` from `balance` when it covers it (and the price is not negative).
bool Take(int32_t& balance, int32_t price);
// Writes the player state and the task keys to the store and flushes it. A data deletion
// pending (DontSavedata) writes nothing.
void SaveNow();

void InterfaceSound(int n);
void EffectsSound(int n);
// The hub's totals (coins and gems on the hub screen), when the hub is up.
void RefreshHub();
// After a purchase in a cleaning session: the session takes the catalogue's new state at
// once (available tools, wall tools, the presented tool's stock line, the balances).
void RefreshSession();

// Shop sections number the families as the list filters do (`FamilyOfSection`, beside the
// family type); SectionOf reads it backwards, 0 for a family no section shows.
using ::FamilyOfSection;
int SectionOf(BaseToolType family);
// The shortest decimal text that reads back as the same float ("2.5", "200").
std::string Shortest(float v);
}  // namespace Ledger
