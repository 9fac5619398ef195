#pragma once
// The economy in the running game: the templates of its panels, the seams it fills (the
// tool shop, hint, task and currency panels, the walk-in shop, the day and week checks,
// the open-panel checks of the water tools), its developer calls and its dump member.

namespace rw {
class World;
}

namespace content {
void InstallEconomy(rw::World& world);
// Only the seams (tests that build their own templates call this).
void InstallEconomySeams();
}  // namespace content
