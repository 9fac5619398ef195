#pragma once
// Rug profile DogKennelCarpetScript. Its stain zone lists are set up in the rug template.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class DogKennelCarpetScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(DogKennelCarpetScript)

  std::vector<rw::Handle<rw::SceneObject>> DogStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(DogStainsColliders);
    map.Remap(MudStainsColliders);
  }
};
