#pragma once
// Rug profile LocalPubScript: its stain zone lists are set up in the rug template; its rule
// is the table in LocalPubScript.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class LocalPubScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(LocalPubScript)

  std::vector<rw::Handle<rw::SceneObject>> BearSpillsStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(BearSpillsStainsColliders);
  }
};
