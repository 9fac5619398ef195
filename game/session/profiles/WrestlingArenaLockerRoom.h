#pragma once
// Rug profile WrestlingArenaLockerRoom. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class WrestlingArenaLockerRoom : public CarpetToolLayerHandlers {
  RW_COMPONENT(WrestlingArenaLockerRoom)

  std::vector<rw::Handle<rw::SceneObject>> FootstepStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> sweatStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(FootstepStainsColliders);
    map.Remap(sweatStainsColliders);
  }
};
