#pragma once
// Rug profile MountainCabin. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class MountainCabin : public CarpetToolLayerHandlers {
  RW_COMPONENT(MountainCabin)

  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(MudStainsColliders);
  }
};
