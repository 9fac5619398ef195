#pragma once
// Rug profile TutorialRugScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class TutorialRugScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(TutorialRugScript)

  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(MudStainsColliders);
  }
};
