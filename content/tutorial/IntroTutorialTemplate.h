#pragma once
// The template "Tutorial": the hub's fifteen intro panels, the greeting first.

namespace rw {
class World;
}

namespace content {
void RegisterIntroTutorialTemplate(rw::World& world);
}
