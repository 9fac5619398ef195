#pragma once
// The rug surface: sits beside the rug profile on every rug template. It owns the rug's
// visible dirt (a base layer and dirt layers, each a paintable texture on its own scene
// layer, a floor patch, the fades that soften dirt while a tool works), the measured
// zones (triggers tagged "CleaningArea") and the count of how many of them the current
// tool has covered. When a tool reaches 80 % of the zones it is recorded as used and its
// kind is struck from the session's required list. It also carries the rug's texts,
// hints and experience bases, which other screens read even when the rug is not in the
// scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"
#include "game/session/RugLook.h"

namespace rw {
class PaintableTexture;
class PaintFade;
struct PaintImage;
}  // namespace rw

class CarpetHandler : public rw::Component {
  RW_COMPONENT(CarpetHandler)

  // The live rug of the session (the copy); templates in the rug list never wake up.
  inline static rw::Handle<CarpetHandler> instance;

  int32_t DirtAmount = 1;
  // The layer mask of each cleaning stage (see GetEffectLayers).
  std::vector<rw::LayerMask> DirtLayer;
  std::vector<std::shared_ptr<const rw::PaintImage>> DirtPic;
  std::shared_ptr<const rw::PaintImage> DirtFloorPic;
  std::vector<rw::Handle<rw::PaintableTexture>> PaintableDirt;
  rw::Handle<rw::PaintableTexture> DefaultLayer;
  std::vector<rw::Handle<rw::PaintFade>> DirtFlow;
  std::vector<rw::Handle<rw::PaintFade>> DirtFade;
  rw::Handle<rw::PaintableTexture> FloorPaintableDirt;
  rw::Handle<rw::PaintFade> DirtFloorFade;
  rw::Handle<rw::PaintFade> DirtFloorFlow;
  std::vector<rw::Handle<rw::SceneObject>> CarpetColliders;
  // A zone named like one of these markers needs the stain threshold.
  std::vector<rw::Handle<rw::SceneObject>> StainsColliders;
  int32_t SurfaceAreaUsed = 0;
  // The cleaning stage: recorded uses of kinds not used since the last wiper contact.
  int32_t TotalToolUsed = 0;
  std::vector<TType> ToolUsed;
  std::vector<TType> TotalToolUsedInSession;
  // Records of the player's catalogue, which outlives every session.
  std::vector<ToolClen*> ToolUsedInSession;
  std::string CarpetName;
  rw::Handle<rw::SceneObject> Model;
  std::string CarpetDefectDescription;  // comma-separated
  std::string CarpetStory;
  std::string DirtyRugImage;
  rw::Handle<rw::SceneObject> SplashDustParticle;
  std::string DirtyCarpetImage;
  std::vector<std::string> ThisCarpetHints;
  std::vector<std::string> ThisCarpetHintsImages;
  rw::Handle<rw::SceneObject> DustParticles;
  int32_t CoinsGainedFromCity = 0;
  int32_t ExpGainedFromCity = 0;
  int32_t CoinsGainedFromCustomers = 0;
  int32_t ExpGainedFromCustomers = 0;

  // Set-up: how the rug is drawn.
  RugLook Look;

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetDirt();
  rw::Routine DelayCarpetAnim();
  // A zone has been covered by the current tool; called by the coverage probe only.
  void CleaningAreaCheck(rw::SceneObject& other);
  void CheckForTutorialTools();
  void TurnOffToolComplete();
  rw::LayerMask GetEffectLayers() const;
  void DirtFadeEffect(bool state, float Power);
  void DirtFlowEffect(bool state, float Power);

  // The 80 % mark of n zones: n - floor(n * 20 / 100).
  static int CoverageMark(int zones) { return zones - zones * 20 / 100; }
};
