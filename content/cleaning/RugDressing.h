#pragma once
// Turns a rug template into a rug that can be cleaned: the woven base layer, one
// paintable dirt layer per entry of its look (each on its named scene layer), the floor
// patch, the measured zones over the whole rug and over each stain, the stain markers,
// the fades of the cleaning stages, the channel counters, the landing animation and the
// dust. Pictures are made when a copy wakes in the cleaning scene, not for templates.

#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace rw {
class SceneObject;
}
class CarpetHandler;
class CarpetToolLayerHandlers;
struct RugData;

namespace content {

// Texels per metre of the rug's painted layers.
inline constexpr float RugTexelsPerMetre = 200.0f;
// Side of a measured zone, metres (the grid is fitted to the rug).
inline constexpr float ZoneSize = 0.4f;

void DressRugTemplate(rw::SceneObject& rug, CarpetHandler& surface, CarpetToolLayerHandlers& profile,
                      const RugData& data, int seed);

// The profile's stain list named `list` ("MudStainsColliders"), or null when it has none.
std::vector<rw::Handle<rw::SceneObject>>* StainList(CarpetToolLayerHandlers& profile, const std::string& list);

}  // namespace content
