#pragma once
// The rug profile: base of the eleven profiles that sit on every rug template. It holds
// the tool kinds the rug needs (in order, repeats allowed), its coin reward and the
// saved results of the rug. The results live on the template in the player state's
// rug list; a session works on a copy.
//
// Each concrete profile adds its stain zone lists and its layer rule, `ToolSettings()`:
// when the player takes a tool into use, the rule decides which of the rug's dirt layers
// the tool's decal may clean and over which zones its coverage is measured. The rules
// share one shape (LayerRule); each profile states its own table.
// Abstract: only the concrete profiles can be attached.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/paint/ChannelCounter.h"
#include "game/player/TType.h"

class CarpetToolLayerHandlers : public rw::Component {
 public:
  std::vector<rw::Handle<rw::SceneObject>> AllCarpetColliders;
  std::vector<TType> ALLToolRequiredToCleanCarpet;
  // Counters of the rug's dirt layers; nothing the game decides depends on them.
  std::vector<rw::Handle<rw::ChannelCounter>> QxChannels;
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

  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(AllCarpetColliders);
    map.Remap(QxChannels);
  }

  // Applies this rug's rule to the tool just taken into use.
  virtual void ToolSettings() = 0;

  // Deodorant, ScotchGuard and VictoryMusk work on the odour layer only.
  static bool IsFinishing(TType k) { return k == TType::Deodorant || k == TType::ScotchGuard || k == TType::VictoryMusk; }
  // A kind is recorded once a tool of it reached the 80 % mark in this session.
  static bool Recorded(TType k);

 protected:
  CarpetToolLayerHandlers() = default;
  CarpetToolLayerHandlers(const CarpetToolLayerHandlers&) = default;

  using Zones = std::vector<rw::Handle<rw::SceneObject>>;
  struct StainTool {
    TType Kind;
    const Zones* List;  // the stain's zones this tool is measured over
  };
  struct Treatment {
    TType Kind;         // once recorded...
    const char* Layer;  // ...rinsing tools may clean this stain layer
  };
  struct LayerRule {
    // Restore the whole rug as the measured zones before looking at stain tools.
    bool RestoresAllZones = false;
    // Finishing kinds get the odour layer (not on the tutorial rug).
    bool OdourLayer = true;
    // Brushes rinse too (besides squeegees and water).
    bool BrushRinses = false;
    std::vector<StainTool> StainTools;
    std::vector<Treatment> Treatments;
  };
  void ApplyRule(const LayerRule& rule);
  // The zone-narrowing profiles remember the whole rug at their first frame.
  void RememberAllZones();
};
