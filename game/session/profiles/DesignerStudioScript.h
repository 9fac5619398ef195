#pragma once
// Rug profile DesignerStudioScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class DesignerStudioScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(DesignerStudioScript)

  std::vector<rw::Handle<rw::SceneObject>> GlueSpillsStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> CoffeStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(GlueSpillsStainsColliders);
    map.Remap(CoffeStainsColliders);
  }
};
