/*
 * Fills the shop labels from the player's state and the fixed prices, and turns button calls into
 * purchases. ShowUI stores the mode and the wanted family, Start then draws the numbers and opens
 * that family's section. UpgradeTool and RefillTool follow one path: pass the once-per-frame
 * check, change the GameHandler's coins and stock, save, redraw the labels touched, refresh the
 * session in play, and last redraw the coin total. The tank arithmetic lives in WaterTankSteps;
 * the player is looked up afresh on each call and may be absent.
 */
#include "game/economy/ToolsPanelScript.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/WaterTankSteps.h"
#include "game/player/GameHandler.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/ui/PanelPattern.h"

// A panel that is already open is returned as it is: the new GamePlay and family values are then
// ignored. On a fresh panel both fields must be set before Start runs, because Start reads them.
ToolsPanelScript* ToolsPanelScript::ShowUI(bool GamePlay, BaseToolType family) {
  if (instance) return instance.Get();
  ToolsPanelScript* panel = PanelPattern::ShowUI(instance, TemplateName);
  if (!panel) return nullptr;
  panel->InGamePlay = GamePlay;
  panel->displayWhatPanel = static_cast<int32_t>(family);
  return panel;
}

void ToolsPanelScript::RemapReferences(const rw::CloneMap& map) {
  map.Remap(SelectedToolSections);
  map.Remap(ToolSectionsButtons);
  for (auto* t : {&BuyMothCost, &TotalAmountOfMoth, &BuyMudStainRCost, &TotalAmountOfMudStainR, &BuyPetStainRCost,
                  &TotalAmountOfPetStainR, &BuyDeodrentBottleCost, &TotalAmountOfDeodrentBottle, &WaterCapacity,
                  &UpgradeWaterCapacity, &RefillAmount, &CoinsShow})
    map.Remap(*t);
  map.Remap(WaterToolImage);
  map.Remap(BuyButton);
  map.Remap(RefillButton);
}

void ToolsPanelScript::Start() {
  instance.Reset(this);
  SetToolsValues();
  UpdateToolSelectionStats();
  // The range check comes before the cast, so a family outside the enum's count opens no section.
  // Outside game play the sections stay as the template has them.
  if (InGamePlay && displayWhatPanel >= 0 && displayWhatPanel < BaseToolTypeCount)
    DisplaySetOfTools(Ledger::SectionOf(static_cast<BaseToolType>(displayWhatPanel)));
}

// Exactly one section is left active and one button image enabled. An index outside the lists
// hides every section and lights no button; the sound plays either way.
void ToolsPanelScript::DisplaySetOfTools(int l) {
  for (auto& image : ToolSectionsButtons)
    if (image) image->SetEnabled(false);
  for (size_t k = 0; k < SelectedToolSections.size(); ++k)
    if (SelectedToolSections[k]) SelectedToolSections[k]->SetActive(static_cast<int>(k) == l);
  if (l >= 0 && static_cast<size_t>(l) < ToolSectionsButtons.size() && ToolSectionsButtons[static_cast<size_t>(l)])
    ToolSectionsButtons[static_cast<size_t>(l)]->SetEnabled(true);
  Ledger::InterfaceSound(8);
}

void ToolsPanelScript::SetToolsValues() {
  WaterCostCal();
  MothCleanerCal();
  MudCleanerCal();
  PetCleanerCal();
  DeodrentBottleCal();
}

// Example: a 100 L tank holding 37.6 L shows "37 L /100 L", needs 63 L and costs 630 coins. A size
// outside the table leaves price, button and picture alone but still updates these litres.
void ToolsPanelScript::WaterCostCal() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  const int32_t size = player->WaterCapacity;
  const auto step = WaterTankSteps::Of(size);
  // The largest tank has next size 0, so there is no price to show and the buy button goes
  // instead.
  if (step && step->NextSize != 0) {
    if (UpgradeWaterCapacity) UpgradeWaterCapacity->text = std::to_string(step->UpgradePrice) + " Coins";
  } else if (step && BuyButton) {
    BuyButton->SetActive(false);
  }
  if (step && WaterToolImage && static_cast<size_t>(step->Picture) < WaterToolUpgradeImages.size())
    WaterToolImage->SetSprite(WaterToolUpgradeImages[static_cast<size_t>(step->Picture)]);
  // Cut to whole litres in the same way as LitresToFill, so the litres shown and the litres to buy
  // add up to the tank size unless the tank is overfull.
  const auto a = static_cast<int32_t>(std::trunc(std::max(player->AvailableWaterCapacity, 0.0f)));
  WaterToRefill = WaterTankSteps::LitresToFill(size, player->AvailableWaterCapacity);
  CostToRefillTofull = WaterToRefill * WaterTankSteps::CoinsPerLitre;
  if (WaterCapacity) WaterCapacity->text = std::to_string(a) + " L /" + std::to_string(size) + " L";
  if (RefillAmount) RefillAmount->text = std::to_string(CostToRefillTofull) + " Coins";
}

// The price comes from the constant and is written even when the tool can't be found; the owned
// amount then keeps its old text.
void ToolsPanelScript::ShowConsumable(const Consumable& c, rw::Text* cost, rw::Text* amount) {
  if (cost) cost->text = std::to_string(c.Price) + " Coins";
  GameHandler* player = GameHandler::instance.Get();
  const ToolClen* tool = player ? player->FindToolByName(c.ToolName) : nullptr;
  if (!tool) {
    rw::Log::Warning("shop: the catalogue has no tool named '{}'", c.ToolName);
    return;
  }
  if (amount) amount->text = Ledger::Shortest(tool->OwnedAmount);
}

void ToolsPanelScript::MothCleanerCal() { ShowConsumable(Moth, BuyMothCost.Get(), TotalAmountOfMoth.Get()); }
void ToolsPanelScript::MudCleanerCal() {
  ShowConsumable(MudStain, BuyMudStainRCost.Get(), TotalAmountOfMudStainR.Get());
}
void ToolsPanelScript::PetCleanerCal() {
  ShowConsumable(PetStain, BuyPetStainRCost.Get(), TotalAmountOfPetStainR.Get());
}
void ToolsPanelScript::DeodrentBottleCal() {
  ShowConsumable(Deodrent, BuyDeodrentBottleCost.Get(), TotalAmountOfDeodrentBottle.Get());
}

void ToolsPanelScript::UpgradeTool(const std::string& ToolName) {
  GameHandler* player = GameHandler::instance.Get();
  // Upgrade takes the coins, so it stands last in the chain and runs only once the other checks
  // have passed.
  if (ToolName == "Water" && player && Ledger::FirstThisFrame("fixed.upgrade") &&
      WaterTankSteps::Upgrade(player->Coins, player->WaterCapacity)) {
    Ledger::SaveNow();
    WaterCostCal();
    if (InGamePlay) Ledger::RefreshSession();
  }
  UpdateToolSelectionStats();
}

void ToolsPanelScript::RefillTool(const std::string& ToolName) {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  // The key holds the tool's name, so refills of two different tools in one frame don't block each
  // other.
  if (!Ledger::FirstThisFrame("fixed.refill." + ToolName)) return;
  bool changed = false;
  if (ToolName == "Water") {
    // May fill the tank only in part when coins are short; that still counts as a change and is
    // saved.
    changed = WaterTankSteps::Refill(player->Coins, player->AvailableWaterCapacity, player->WaterCapacity);
    if (changed) Ledger::SaveNow();
    WaterCostCal();
  } else {
    const Consumable* c = nullptr;
    void (ToolsPanelScript::*show)() = nullptr;
    // Finds the cleaner and its label method together, so c and show are either both set or both
    // null. A fifth cleaner needs a pair here as well as its constant.
    for (auto [candidate, handler] :
         {std::pair{&Moth, &ToolsPanelScript::MothCleanerCal}, std::pair{&MudStain, &ToolsPanelScript::MudCleanerCal},
          std::pair{&PetStain, &ToolsPanelScript::PetCleanerCal},
          std::pair{&Deodrent, &ToolsPanelScript::DeodrentBottleCal}})
      if (ToolName == candidate->ToolName) {
        c = candidate;
        show = handler;
      }
    ToolClen* tool = c ? player->FindToolByName(c->ToolName) : nullptr;
    if (!c) rw::Log::Warning("shop: '{}' is not sold in bottles here", ToolName);
    // The tool is tested before Take, so no coins leave the player for a bottle that has no
    // catalogue entry to be counted on.
    if (tool && Ledger::Take(player->Coins, c->Price)) {
      tool->ToolUnlocked = 1;
      tool->OwnedAmount += 1;
      changed = true;
    }
    // Saved whatever happened, as the panel always did; a purchase is flushed before it shows.
    Ledger::SaveNow();
    if (show) (this->*show)();
  }
  if (changed && InGamePlay) Ledger::RefreshSession();
  UpdateToolSelectionStats();
}

void ToolsPanelScript::UpdateToolSelectionStats() {
  if (CoinsShow && GameHandler::instance) CoinsShow->text = std::to_string(GameHandler::instance->Coins);
}

// The screen behind is brought up to date before the panel closes: the session and its tool choice
// in play, the hub otherwise.
void ToolsPanelScript::GoBack() {
  if (InGamePlay) {
    Ledger::RefreshSession();
    if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) screen->ChooseBTN();
  } else {
    Ledger::RefreshHub();
  }
  PanelPattern::Close(*this);
}
