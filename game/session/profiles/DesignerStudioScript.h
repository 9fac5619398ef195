#pragma once
// Rug profile DesignerStudioScript: its stain zone lists are set up in the rug template; its rule
// is the table in DesignerStudioScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class DesignerStudioScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(DesignerStudioScript)

  std::vector<rw::Handle<rw::SceneObject>> GlueSpillsStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> CoffeStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(GlueSpillsStainsColliders);
    map.Remap(CoffeStainsColliders);
  }
};
