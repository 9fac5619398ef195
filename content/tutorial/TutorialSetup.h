#pragma once
// The tutorials' part of the game's set-up: their templates, the seams the hub, the session
// screen and the rug surface call them through, and the hub's look at an unfinished chain.

namespace rw {
class World;
}

namespace content {
// At start-up: templates, seams, the dump section and the developer calls.
void InstallTutorials(rw::World& world);
// When the hub is built: a chain left half-way by an earlier run (or by leaving the city or
// the session) opens the intro again where the player stands in it.
void ResumeTutorialChain();
}  // namespace content
