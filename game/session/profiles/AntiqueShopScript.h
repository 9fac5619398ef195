#pragma once
// Rug profile AntiqueShopScript: its stain zone lists are set up in the rug template; its rule
// is the table in AntiqueShopScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class AntiqueShopScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(AntiqueShopScript)

  std::vector<rw::Handle<rw::SceneObject>> GreaseStainsColliders;

  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(GreaseStainsColliders);
  }
};
