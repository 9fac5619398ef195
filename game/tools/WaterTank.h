#pragma once
// The player's water tank as the water tools drink from it: 0.2 units for every full
// second the finger is held. The held time is carried by the tool between presses, so two
// short presses add up to one deduction; a deduction happens only in a frame in which the
// carried time has reached a second. The tank never goes below empty.

namespace WaterTank {
// Units drawn per full held second.
inline constexpr float PerSecond = 0.2f;

// Adds `dt` to the tool's held `timer`; at a full second draws from the tank (nothing when
// `free`, as the water pipe in the tutorial) and restarts the timer. Returns false when a
// full second is due and the tank is empty: the tool has run dry (the timer then keeps
// what it has, so the first held frame after a refill draws at once).
bool Draw(float& timer, float dt, bool free);

// Whether the player has any water.
bool HasWater();

// A tool that ran dry stays stopped until there is water again: clears `stopped` once the
// tank has water; while it is empty asks for water (message popup 9, unless a popup or the
// tool shop is open already). Returns whether the tool is still stopped this frame.
bool StaysStopped(bool& stopped);
}  // namespace WaterTank
