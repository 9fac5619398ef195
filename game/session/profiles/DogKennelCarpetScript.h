#pragma once
// Rug profile DogKennelCarpetScript: its stain zone lists are set up in the rug template; its rule
// is the table in DogKennelCarpetScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class DogKennelCarpetScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(DogKennelCarpetScript)

  std::vector<rw::Handle<rw::SceneObject>> DogStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(DogStainsColliders);
    map.Remap(MudStainsColliders);
  }
};
