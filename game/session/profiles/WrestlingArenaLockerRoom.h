#pragma once
// Rug profile WrestlingArenaLockerRoom: its stain zone lists are set up in the rug template; its rule
// is the table in WrestlingArenaLockerRoom.cpp.

#include <vector>

#include "game/session/CarpetToolLayerHandlers.h"

class WrestlingArenaLockerRoom : public CarpetToolLayerHandlers {
  RW_COMPONENT(WrestlingArenaLockerRoom)

  std::vector<rw::Handle<rw::SceneObject>> FootstepStainsColliders;
  std::vector<rw::Handle<rw::SceneObject>> sweatStainsColliders;

  // Remembers the whole rug, so a stain tool's narrowed zones can be undone.
  void Start() override { RememberAllZones(); }
  void ToolSettings() override;

  void RemapReferences(const rw::CloneMap& map) override {
    CarpetToolLayerHandlers::RemapReferences(map);
    map.Remap(FootstepStainsColliders);
    map.Remap(sweatStainsColliders);
  }
};
