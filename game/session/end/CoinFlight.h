#pragma once
// The reward animations shared by the session end and the player state: coins flying one
// after another from one interface element to another, and a label counting a balance up.
// Both are waiting routines started on the component that owns the reward, so they end
// with it; they only move pictures and text. Adding the coins to the balance is the
// caller's `OnArrived`, run once when the last coin has been sent on its way.
//
// Needs the interface (engine/ui) and the tweens (engine/anim); without a laid-out canvas
// the coins fly from and to the origin, which changes nothing but the picture.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace rw {
class SceneObject;
class Text;
}  // namespace rw

namespace CoinFlight {
struct Flight {
  std::string Template;                  // the flying coin's template name
  int Coins = 0;                         // how many fly (50 at a session end, 20 elsewhere)
  rw::Handle<rw::SceneObject> From, To;  // interface elements: start and landing place
  rw::Handle<rw::SceneObject> Canvas;    // parent of the coins while they fly
  std::function<void()> OnArrived;
};

// One coin at a time: made at `From`, moved under `Canvas` where it was on screen, sent to
// where `To` is now in 0.3 s (out-quint), then two end-of-frame waits before the next.
// When all have flown they are destroyed and OnArrived runs.
rw::Routine Fly(Flight flight);

// Counts `display` from startingCoins to startingCoins + addingCoins over 1.2 s; the value
// is whole coins, never past the target; at once when addingCoins <= 0.
rw::Routine Count(rw::Handle<rw::Text> display, int32_t startingCoins, int32_t addingCoins);
}  // namespace CoinFlight
