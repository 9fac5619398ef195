#pragma once
// Rug profile LocalPubScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class LocalPubScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(LocalPubScript)

  std::vector<rw::Handle<rw::SceneObject>> BearSpillsStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(BearSpillsStainsColliders);
  }
};
