#pragma once
// Rug profile ForestClearing. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class ForestClearing : public CarpetToolLayerHandlers {
  RW_COMPONENT(ForestClearing)

  std::vector<rw::Handle<rw::SceneObject>> FishGutsStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(FishGutsStainsColliders);
    map.Remap(MudStainsColliders);
  }
};
