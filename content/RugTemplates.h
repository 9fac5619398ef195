#pragma once
// Builds the rug templates from the set-up data: an inactive object per rug carrying its
// surface (CarpetHandler: texts, hints, experience, look) and its profile (the concrete
// CarpetToolLayerHandlers the data names: required tools, coins, results).

#include <string>

#include "content/GameData.h"

namespace rw {
class SceneObject;
}
class CarpetToolLayerHandlers;

namespace content {
// Attaches the profile named `profile`; null (with a logged error) for an unknown name.
CarpetToolLayerHandlers* AddProfile(rw::SceneObject& object, const std::string& profile);
// An inactive rug template under `parent`; returns its profile.
CarpetToolLayerHandlers* BuildRugTemplate(const RugData& rug, rw::SceneObject* parent, const std::string& name);
}  // namespace content
