#pragma once
// What makes the cleaning room feel alive around the tools: foam blobs that soap leaves
// where its lather lands (and that rise under the brushes, slide under the squeegees and
// are sucked away by the vacuum), loose debris on the rugs whose set-up lists it (taken
// by its tool, shoved and dirtied by the rotary machine), and the fringe handles at the
// rug's short ends that dip under the finger.
//
// The behaviour is in game/scenery (FoamInSession, DebrisShove, SceneLife); here are the
// templates and the pieces' looks. Debris and handles are placed once the rug has landed
// and unrolled; nothing is made for rug templates, only for the copy that wakes in the
// cleaning scene.

#include <glm/vec4.hpp>
#include <string>

#include "game/scenery/FoamInSession.h"
#include "game/scenery/SceneLife.h"

namespace rw {
class SceneObject;
class World;
}  // namespace rw

namespace content {
struct RugData;

// The foam blob template's name.
inline constexpr const char* FoamBlobTemplate = "Scenery/FoamBlob";
inline constexpr float SceneLifeDelay = SceneLife::Delay;
inline constexpr int MaxRoomFoam = FoamInSession::MaxRoomFoam;
inline constexpr float HandleSpacing = SceneLife::HandleSpacing;

void RegisterSceneLifeTemplates(rw::World& world);

// Gives a rug template what its copy lays out when it wakes: debris from the set-up and
// the fringe handles.
void AddSceneLife(rw::SceneObject& rug, const RugData& data, int seed);

// A soap's working effect: lather thrown off the soap that leaves foam where it lands.
rw::SceneObject* MakeSoapLather(rw::SceneObject& parent, const glm::vec4& tint);

}  // namespace content
