#pragma once
// One row of the walk-in shop's list: the shelf tool's picture and name. Choosing it
// slides the model forward, moves the camera to it and fills the information panel;
// buying it follows the economy's rules (Ledger.h).

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/player/ToolClen.h"

namespace rw {
class Image;
class Text;
}  // namespace rw
class PhysicalShopPanel;

class PhyscialShopToolsPrefabs : public rw::Component {
  RW_COMPONENT(PhyscialShopToolsPrefabs)

  int32_t ToolIndex = 0;
  rw::Handle<PhysicalShopPanel> ShopPanel;
  rw::Handle<rw::Image> ToolImage;
  rw::Handle<rw::Text> ToolName;
  ToolClen* thisTool = nullptr;
  int32_t WaterToRefill = 0;
  int32_t CostToRefillTofull = 0;
  bool intrectable = true;

  static constexpr float SlideSeconds = 0.3f;

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SteToolData();
  rw::Routine SteToolDataCor();
  static rw::Routine SmoothMove(rw::Handle<rw::SceneObject> toolTransform, glm::vec3 targetPosition);
  void BasicToolInfoSet();
  void BuyingTool();
};
