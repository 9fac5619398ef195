#pragma once
// What makes the cleaning room feel alive around the tools: foam blobs that soap leaves
// where its lather lands (and that rise under the brushes, slide under the squeegees and
// are sucked away by the vacuum), loose debris on the rugs whose set-up lists it (taken
// by its tool, shoved and dirtied by the rotary machine), and the fringe handles at the
// rug's short ends that dip under the finger.
//
// Foam and handles are placed once the rug has landed and unrolled; nothing is made for
// rug templates, only for the copy that wakes in the cleaning scene.

#include <glm/vec4.hpp>
#include <string>

namespace rw {
class SceneObject;
class World;
}  // namespace rw

namespace content {
struct RugData;

// The foam blob template's name.
inline constexpr const char* FoamBlobTemplate = "Scenery/FoamBlob";
// Seconds after the rug wakes until debris and handles are laid out (landing and unroll).
inline constexpr float SceneLifeDelay = 4.4f;
// The most foam blobs in the room at once; the oldest pops when a new one comes.
inline constexpr int MaxRoomFoam = 64;
// A fringe handle every this many metres across the rug's short ends.
inline constexpr float HandleSpacing = 0.16f;

void RegisterSceneLifeTemplates(rw::World& world);

// Gives a rug template what its copy lays out when it wakes: debris from the set-up and
// the fringe handles.
void AddSceneLife(rw::SceneObject& rug, const RugData& data, int seed);

// A soap's working effect: lather thrown off the soap that leaves foam where it lands.
rw::SceneObject* MakeSoapLather(rw::SceneObject& parent, const glm::vec4& tint);

}  // namespace content
