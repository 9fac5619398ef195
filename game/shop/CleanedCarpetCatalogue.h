#pragma once
// The row of display stands for rugs cleaned completely. A tenth of a second after the
// shop starts, the first cleaned rugs (in the player's list order) go on the stands, one
// each; stands left without a rug are hidden and dropped from the row. The hub opens the
// catalogue on the first stand; next and previous step round the row.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CleanedCarModel;
class CarpetToolLayerHandlers;

class CleanedCarpetCatalogue : public rw::Component {
  RW_COMPONENT(CleanedCarpetCatalogue)

  inline static rw::Handle<CleanedCarpetCatalogue> instance;
  static constexpr float FillDelay = 0.1f;

  std::vector<rw::Handle<CleanedCarModel>> DisplayModels;
  rw::Handle<CleanedCarModel> CurrentRugDisplayed;
  std::vector<rw::Handle<CarpetToolLayerHandlers>> CleanedRugs;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void InitializeCleanedCarpets();
  void NextOrPrevCarpet(int32_t a);
};
