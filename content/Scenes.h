#pragma once
// Assembles the game: names the scene layers and registers the three scenes
// ("MainMenu" = 0, "Cleaning" = 1, "City" = 2) with their builders.

namespace rw {
class World;
}

namespace content {
void NameLayers();
void RegisterScenes(rw::World& world);
}  // namespace content
