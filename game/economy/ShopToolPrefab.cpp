/*
 * Paints one shop row from the tool it points to and carries out its buy, upgrade and refill
 * presses. SetToolInfo fills the shared parts, then hands the row to the tank layout or the
 * ordinary layout by the tool's type. A press changes the coins and the tool or tank first, saves
 * if something was bought, and then repaints from the new state. Without a player the presses
 * spend nothing.
 */
#include "game/economy/ShopToolPrefab.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/ShopManager.h"
#include "game/economy/WaterTankSteps.h"
#include "game/player/GameHandler.h"
#include "game/ui/ErrorMessagePOP.h"

namespace {
void Show(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
// Null for an empty handle, so callers test the result before they touch the box or label.
rw::SceneObject* ParentOf(const rw::Handle<rw::Text>& t) { return t ? t->Object().Parent() : nullptr; }
// A started litre does not count: 9.7 L in a 10 L tank reads as 9, so the refill stays on offer
// until the last litre is whole. The max keeps a negative level from showing below zero.
int32_t WholeLitres(const GameHandler& p) {
  return static_cast<int32_t>(std::trunc(std::max(p.AvailableWaterCapacity, 0.0f)));
}
}  // namespace

void ShopToolPrefab::RemapReferences(const rw::CloneMap& map) {
  for (auto* t : {&ToolName, &ToolDescription, &ToolPrice, &ToolQuantity, &RefillAmount}) map.Remap(*t);
  map.Remap(ToolImages);
  map.Remap(BuyButton);
  map.Remap(UpgradeButton);
  map.Remap(RefillButton);
}

void ShopToolPrefab::Start() { SetToolInfo(); }

void ShopToolPrefab::SetToolInfo() {
  if (!ThisTool) return;
  if (ToolName) ToolName->text = ThisTool->ToolName;
  if (ToolDescription) ToolDescription->text = ThisTool->ShopDesc;
  // Set before the layout is chosen, because the tank layout may replace it with the picture for
  // the tank's size.
  if (ToolImages) ToolImages->SetSprite(ThisTool->ToolPic);
  if (ThisTool->ToolType == TType::WaterCapacity) {
    if (rw::SceneObject* box = ParentOf(ToolPrice)) box->SetActive(false);
    HandleWaterCapacityUI();
  } else {
    HandleDefaultToolUI();
  }
}

void ShopToolPrefab::HandleDefaultToolUI() {
  if (ToolPrice) ToolPrice->text = std::to_string(ThisTool->ToolPrice);
  Show(UpgradeButton, false);
  Show(RefillButton, false);
  // Only the value 1 means owned; any other number leaves the tool for sale.
  if (ThisTool->ToolUnlocked == 1) {
    MarkAsOwned();
  } else {
    if (ToolQuantity) ToolQuantity->text = "0";
    if (rw::SceneObject* box = ParentOf(ToolPrice)) box->SetActive(true);
    Show(BuyButton, true);
  }
}

void ShopToolPrefab::MarkAsOwned() {
  if (rw::SceneObject* holder = ParentOf(ToolQuantity))
    if (auto* label = holder->GetComponent<rw::Text>()) label->text = "Owned";
  // The word sits on the parent label, so the quantity must be emptied or its "0" would stay
  // beside it.
  if (ToolQuantity) ToolQuantity->text.clear();
  if (rw::SceneObject* box = ParentOf(ToolPrice)) box->SetActive(false);
  Show(BuyButton, false);
}

// Both buttons are switched on first and the two calls at the end take them away again:
// UpdateWaterStats hides the upgrade at the largest size, ShowRefillWhileNotFull hides the refill
// on a full tank. In the other order the buttons would come back.
void ShopToolPrefab::HandleWaterCapacityUI() {
  Show(UpgradeButton, true);
  Show(RefillButton, true);
  Show(BuyButton, false);
  if (rw::SceneObject* holder = ParentOf(ToolQuantity))
    if (auto* label = holder->GetComponent<rw::Text>()) label->text = "In the tank";
  UpdateWaterStats();
  ShowRefillWhileNotFull();
}

void ShopToolPrefab::UpdateWaterStats() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  const int32_t a = WholeLitres(*player), c = player->WaterCapacity;
  // These two fields only feed the display. Refill has WaterTankSteps work from the player's own
  // values again.
  WaterToRefill = WaterTankSteps::LitresToFill(c, player->AvailableWaterCapacity);
  CostToRefillTofull = WaterToRefill * WaterTankSteps::CoinsPerLitre;
  if (ToolQuantity) ToolQuantity->text = std::to_string(a) + " L / " + std::to_string(c) + " L";
  if (RefillAmount) RefillAmount->text = std::to_string(CostToRefillTofull) + " ";
  // An index without a picture changes nothing. The name is also stored in the tool, so the next
  // SetToolInfo starts from the same picture.
  auto picture = [&](int k) {
    if (k < 0 || static_cast<size_t>(k) >= WaterToolUpgradeImages.size()) return;
    const std::string& name = WaterToolUpgradeImages[static_cast<size_t>(k)];
    if (ToolImages) ToolImages->SetSprite(name);
    if (ThisTool) ThisTool->ToolPic = name;
  };
  const auto step = WaterTankSteps::Of(c);
  // An unknown size still has its litres and refill cost shown above; the upgrade price and the
  // picture stay as they were.
  if (!step) {
    rw::Log::Warning("Unexpected capacity value. No upgrades applied.");
    return;
  }
  // A next size of 0 marks the last step, which has no upgrade to price.
  if (step->NextSize == 0) {
    Show(BuyButton, false);
    Show(UpgradeButton, false);
    picture(step->Picture);
    rw::Log::Info("Upgraded to maximum capacity (2000). Tool picture updated.");
    return;
  }
  // The upgrade's price sits on its button; the price box stays hidden for the tank.
  if (ToolPrice) ToolPrice->text = std::to_string(step->UpgradePrice) + " Coins";
  if (UpgradeButton)
    if (auto* label = UpgradeButton->GetComponentInChildren<rw::Text>())
      label->text = "To " + std::to_string(step->NextSize) + " L: " + std::to_string(step->UpgradePrice);
  picture(step->Picture);
}

void ShopToolPrefab::SetToolButton() {
  if (!ThisTool) return;
  if (ThisTool->ToolType == TType::WaterCapacity)
    UpgradeTool("Water");
  else
    HandleToolPurchase();
  // Repainted after the purchase, so the row shows the new owned state or tank size.
  SetToolInfo();
  UpdateToolSelectionStats();
}

void ShopToolPrefab::HandleToolPurchase() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player || !ThisTool) return;
  // The key holds the tool's ID, so a repeated press on this tool in one frame stops here, while
  // another tool's row can still be bought.
  if (!Ledger::FirstThisFrame("shop.buy." + std::to_string(ThisTool->ToolID))) return;
  // The ownership test comes first: for an owned tool the condition is already true and
  // Ledger::Take is not called, so no second charge is made.
  if (ThisTool->ToolUnlocked == 1 || !Ledger::Take(player->Coins, ThisTool->ToolPrice)) {
    Ledger::InterfaceSound(7);
    ErrorMessagePOP::ShowUI(4);
  } else {
    ThisTool->ToolUnlocked = 1;
    ThisTool->OwnedAmount = static_cast<float>(ThisTool->reusablityCount);
    Ledger::SaveNow();
    Ledger::InterfaceSound(6);
    rw::Log::Info("shop: bought '{}' for {} coins ({} left)", ThisTool->ToolName, ThisTool->ToolPrice, player->Coins);
  }
  AfterChange();
}

void ShopToolPrefab::UpgradeTool(const std::string& toolName) {
  GameHandler* player = GameHandler::instance.Get();
  if (toolName != "Water" || !player) return;
  if (Ledger::FirstThisFrame("shop.upgrade") && WaterTankSteps::Upgrade(player->Coins, player->WaterCapacity)) {
    Ledger::SaveNow();
    rw::Log::Info("shop: the tank now holds {} L ({} coins left)", player->WaterCapacity, player->Coins);
    UpdateWaterStats();
  }
  ShowRefillWhileNotFull();
  UpdateToolSelectionStats();
  AfterChange();
  Ledger::InterfaceSound(6);
}

void ShopToolPrefab::Refill() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  if (Ledger::FirstThisFrame("shop.refill") &&
      WaterTankSteps::Refill(player->Coins, player->AvailableWaterCapacity, player->WaterCapacity)) {
    Ledger::SaveNow();
    rw::Log::Info("shop: the tank holds {} L ({} coins left)", player->AvailableWaterCapacity, player->Coins);
  }
  UpdateWaterStats();
  UpdateToolSelectionStats();
  ShowRefillWhileNotFull();
  Ledger::InterfaceSound(6);
  AfterChange();
}

void ShopToolPrefab::ShowRefillWhileNotFull() {
  GameHandler* player = GameHandler::instance.Get();
  if (player) Show(RefillButton, WholeLitres(*player) < player->WaterCapacity);
}

void ShopToolPrefab::UpdateToolSelectionStats() {
  if (ShopManager* shop = ShopManager::instance.Get()) shop->UpdateToolSelectionStats();
}

void ShopToolPrefab::AfterChange() {
  // Bought over a session: the wall and the list take it at once.
  ShopManager* shop = ShopManager::instance.Get();
  if (shop && shop->InGamePlay) Ledger::RefreshSession();
}
