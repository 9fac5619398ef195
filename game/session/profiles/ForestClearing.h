#pragma once
// Rug profile ForestClearing: its stain zone lists are set up in the rug template; its rule
// is the table in ForestClearing.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class ForestClearing : public CarpetToolLayerHandlers {
  RW_COMPONENT(ForestClearing)

  std::vector<rw::Handle<rw::SceneObject>> FishGutsStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> MudStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(FishGutsStainsColliders);
    map.Remap(MudStainsColliders);
  }
};
