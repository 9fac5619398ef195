#pragma once
// The city scene (scene 2): the town, its houses from the house list, the overview camera
// that the player drags and zooms, the city screen, and the job and tutorial panels'
// templates.

namespace rw {
class World;
}

namespace content {
void RegisterCityTemplates(rw::World& world);
void BuildCityScene();
}  // namespace content
