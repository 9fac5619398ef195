#pragma once
// Rug profile AntiqueShopScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class AntiqueShopScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(AntiqueShopScript)

  std::vector<rw::Handle<rw::SceneObject>> GreaseStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(GreaseStainsColliders);
  }
};
