#pragma once
// One row of the tool shop: picture, name, shop text, and either a price with a buy
// button ("Owned" once bought) or, for the water tank, the litres in the tank, an upgrade
// to the next tank size and a refill. Purchases follow the economy's rules (Ledger.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/ToolClen.h"

namespace rw {
class Image;
class Text;
}  // namespace rw

class ShopToolPrefab : public rw::Component {
  RW_COMPONENT(ShopToolPrefab)

  ToolClen* ThisTool = nullptr;
  rw::Handle<rw::Text> ToolName;
  rw::Handle<rw::Text> ToolDescription;
  // Its parent is the price box.
  rw::Handle<rw::Text> ToolPrice;
  // Its parent is the label that reads "Owned" once the tool is bought.
  rw::Handle<rw::Text> ToolQuantity;
  rw::Handle<rw::Text> RefillAmount;
  rw::Handle<rw::Image> ToolImages;
  rw::Handle<rw::SceneObject> BuyButton;
  rw::Handle<rw::SceneObject> UpgradeButton;
  rw::Handle<rw::SceneObject> RefillButton;
  // One picture per tank size (10, 100, 1000, 2000 L).
  std::vector<std::string> WaterToolUpgradeImages;
  int32_t WaterToRefill = 0;
  int32_t CostToRefillTofull = 0;

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetToolInfo();
  void SetToolButton();
  void Refill();
  void HandleWaterCapacityUI();
  void HandleDefaultToolUI();
  void MarkAsOwned();
  void HandleToolPurchase();
  void UpgradeTool(const std::string& toolName);
  void UpdateWaterStats();
  void UpdateToolSelectionStats();

 private:
  void ShowRefillWhileNotFull();
  void AfterChange();
};
