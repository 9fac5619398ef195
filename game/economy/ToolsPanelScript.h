#pragma once
// The fixed-layout tool panel: the water tank's upgrade and refill, and single bottles of
// four cleaners bought by name (the moth cleaner, the mud and pet stain removers, the
// deodorant) at fixed prices. The tool shop (ShopManager) is the panel the game opens;
// this one opens through its own template "FixedToolsPanel" (developer call
// `ui.FixedToolsPanel`).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/BaseToolType.h"

namespace rw {
class Image;
class Text;
}  // namespace rw

class ToolsPanelScript : public rw::Component {
  RW_COMPONENT(ToolsPanelScript)

  inline static rw::Handle<ToolsPanelScript> instance;
  static constexpr const char* TemplateName = "FixedToolsPanel";

  int32_t WaterToRefill = 0;
  int32_t CostToRefillTofull = 0;
  std::vector<rw::Handle<rw::SceneObject>> SelectedToolSections;
  std::vector<rw::Handle<rw::Image>> ToolSectionsButtons;
  int32_t displayWhatPanel = 0;
  rw::Handle<rw::Text> BuyMothCost, TotalAmountOfMoth;
  rw::Handle<rw::Text> BuyMudStainRCost, TotalAmountOfMudStainR;
  rw::Handle<rw::Text> BuyPetStainRCost, TotalAmountOfPetStainR;
  rw::Handle<rw::Text> BuyDeodrentBottleCost, TotalAmountOfDeodrentBottle;
  rw::Handle<rw::Image> WaterToolImage;
  std::vector<std::string> WaterToolUpgradeImages;
  rw::Handle<rw::Text> WaterCapacity, UpgradeWaterCapacity, RefillAmount;
  rw::Handle<rw::SceneObject> BuyButton, RefillButton;
  bool InGamePlay = false;
  rw::Handle<rw::Text> CoinsShow;

  // The four cleaners: catalogue name and price per bottle.
  struct Consumable {
    const char* ToolName;
    int32_t Price;
  };
  static constexpr Consumable Moth{"MothCleaner", 200};
  static constexpr Consumable MudStain{"Mud Stain Removal", 300};
  static constexpr Consumable PetStain{"PetStainRemoval", 300};
  static constexpr Consumable Deodrent{"DeodrentBottle", 500};

  static ToolsPanelScript* ShowUI(bool GamePlay, BaseToolType baseToolType);

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void DisplaySetOfTools(int l);
  void SetToolsValues();
  void WaterCostCal();
  void MothCleanerCal();
  void MudCleanerCal();
  void PetCleanerCal();
  void DeodrentBottleCal();
  void UpgradeTool(const std::string& ToolName);
  void RefillTool(const std::string& ToolName);
  void UpdateToolSelectionStats();
  void GoBack();

 private:
  void ShowConsumable(const Consumable& c, rw::Text* cost, rw::Text* amount);
};
