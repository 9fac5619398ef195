#pragma once
// The tool templates of the cleaning session, registered under the names the catalogue's
// `ToolPrefab` gives ("Tools/Brush", "Tools/Water", ...). The templates are built in the
// family files of content/cleaning/tools/.

#include <string>

#include "engine/render/Mesh.h"

namespace rw {
class World;
}

namespace content {
void RegisterToolTemplates(rw::World& world);
// The mesh a tool kind's model carries, for showing the tool outside a session (the tool
// wall); null for a prefab name no template registered.
rw::MeshPtr ToolModelMesh(const std::string& prefab);
}  // namespace content
