#pragma once
// Rug profile RecordingStudioScript: its stain zone lists are set up in the rug template; its rule
// is the table in RecordingStudioScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class RecordingStudioScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(RecordingStudioScript)

  std::vector<rw::Handle<rw::SceneObject>> CoffeeStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MakeUpStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(CoffeeStainsColliders);
    map.Remap(MakeUpStainsColliders);
  }
};
