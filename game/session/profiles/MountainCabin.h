#pragma once
// Rug profile MountainCabin: its stain zone lists are set up in the rug template; its rule
// is the table in MountainCabin.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class MountainCabin : public CarpetToolLayerHandlers {
  RW_COMPONENT(MountainCabin)

  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(MudStainsColliders);
  }
};
