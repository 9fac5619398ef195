#pragma once
// The rug profile: base of the eleven profiles that sit on every rug template. It holds
// the tool kinds the rug needs (in order, repeats allowed), its coin reward and the
// saved results of the rug. The results live on the template in the player state's
// rug list; a session works on a copy.
//
// Each concrete profile adds its stain zone lists. The layer rule (`ToolSettings()`)
// arrives with the cleaning session, which gives it the tool and zones it works on.
// Abstract: only the concrete profiles can be attached.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"

class CarpetToolLayerHandlers : public rw::Component {
 public:
  std::vector<rw::Handle<rw::SceneObject>> AllCarpetColliders;
  std::vector<TType> ALLToolRequiredToCleanCarpet;
  int32_t WaterLitersRequired = 0;
  int32_t CarpetLVL = 0;
  // Coin reward of a perfect score.
  int32_t coins = 0;
  std::string texture;  // picture name
  std::string perfectHint;
  std::string otherHint;
  // Saved results.
  int32_t carpetCleaned = 0;
  int32_t carpetCompletelyCleaned = 0;
  int32_t ScoreGot = 0;

  void RemapReferences(const rw::CloneMap& map) override { map.Remap(AllCarpetColliders); }

 protected:
  CarpetToolLayerHandlers() = default;
  CarpetToolLayerHandlers(const CarpetToolLayerHandlers&) = default;
};
