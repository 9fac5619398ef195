#pragma once
// Rug profile TutorialRugScript: its stain zone lists are set up in the rug template; its rule
// is the table in TutorialRugScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class TutorialRugScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(TutorialRugScript)

  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(MudStainsColliders);
  }
};
