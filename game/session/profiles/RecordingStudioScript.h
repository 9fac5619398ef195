#pragma once
// Rug profile RecordingStudioScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class RecordingStudioScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(RecordingStudioScript)

  std::vector<rw::Handle<rw::SceneObject>> CoffeeStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MakeUpStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(CoffeeStainsColliders);
    map.Remap(MakeUpStainsColliders);
  }
};
