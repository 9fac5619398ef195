#pragma once
// The rug surface: the rug's texts and hints shown by the panels, its experience and coin
// bases, what it looks like, and the session's record of which tool kinds were used on
// it. It sits beside the rug profile on every rug template; other screens read a rug's
// texts through it even when the rug is not in the scene.
//
// This file holds the surface's data. Painting, zones and coverage come with the
// cleaning session.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"
#include "game/session/RugLook.h"

class CarpetHandler : public rw::Component {
  RW_COMPONENT(CarpetHandler)

  std::vector<rw::Handle<rw::SceneObject>> CarpetColliders;
  std::vector<rw::Handle<rw::SceneObject>> StainsColliders;
  int32_t SurfaceAreaUsed = 0;
  int32_t TotalToolUsed = 0;
  std::vector<TType> ToolUsed;
  std::vector<TType> TotalToolUsedInSession;
  // Records of the player's catalogue, which outlives every session.
  std::vector<ToolClen*> ToolUsedInSession;
  std::string CarpetName;
  std::string CarpetDefectDescription;  // comma-separated
  std::string CarpetStory;
  std::string DirtyRugImage;
  std::string DirtyCarpetImage;
  std::vector<std::string> ThisCarpetHints;
  std::vector<std::string> ThisCarpetHintsImages;
  int32_t CoinsGainedFromCity = 0;
  int32_t ExpGainedFromCity = 0;
  int32_t CoinsGainedFromCustomers = 0;
  int32_t ExpGainedFromCustomers = 0;

  // Set-up: how the rug is drawn.
  RugLook Look;

  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(CarpetColliders);
    map.Remap(StainsColliders);
  }
};
