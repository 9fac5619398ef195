#pragma once
// The city tutorial's template ("TutorialCityScene"): nine panels along the top of the
// screen, each with its words, its button where the player goes on by pressing it, and a
// gold frame over what it names.

namespace rw {
class World;
}

namespace content {
void RegisterCityTutorialPanels(rw::World& world);
}  // namespace content
