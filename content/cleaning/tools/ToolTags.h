#pragma once
// The tags the scene's foam and debris recognise on tool models and tool effects:
// "Brush" (the scrubbing brushes: foam rises under them), "Wiper" (the squeegees: foam
// slides, debris is passed over), "Grill" (the vacuums: they take debris and suck foam
// away) and "RotMachine" (the rotary machines: debris turns dirty under them and their
// spray shoves it). Applied to every template as it is built, so each family file keeps
// only its own look; a tag a template set itself is kept.

#include <string>

namespace rw {
class SceneObject;
}

namespace content::tools {

// The tag of a prefab's model ("Tools/Brush" -> "Brush"), empty for tools the scenery
// does not react to.
std::string ModelTagOf(const std::string& prefab);
// Tags the tool's model and its working effect ("Particle1"), and lets that effect's
// particles meet the scenery.
void TagToolParts(const std::string& prefab, rw::SceneObject& tool);

}  // namespace content::tools
