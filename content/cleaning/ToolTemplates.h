#pragma once
// The tool templates of the cleaning session, registered under the names the catalogue's
// `ToolPrefab` gives ("Tools/Brush", "Tools/Water", "Tools/Wiper"). Each is a tool
// object with its behaviour, sound source and clips, and a model that carries the mesh,
// the working collider (off while idle) with a kinematic body so the zones see it, the
// coverage probe and the paint decal that works while that collider is on.

namespace rw {
class World;
}

namespace content {
void RegisterToolTemplates(rw::World& world);
}
