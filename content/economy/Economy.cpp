#include "content/economy/Economy.h"

#include <nlohmann/json.hpp>

#include "content/economy/HintTemplates.h"
#include "content/economy/ToolShopTemplates.h"
#include "engine/app/DebugDump.h"
#include "engine/app/DevCommands.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/HintPanel.h"
#include "game/economy/HintPrefab.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/economy/ToolsPanelScript.h"
#include "game/player/GameHandler.h"
#include "game/session/SessionSeams.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {

std::string TextOf(const rw::Handle<rw::Text>& t) { return t ? t->text : std::string(); }
bool Shown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

nlohmann::json ShopDump(ShopManager& shop) {
  nlohmann::json rows = nlohmann::json::array();
  for (auto& r : shop.objTOols) {
    if (!r) continue;
    rw::SceneObject* holder = r->ToolQuantity ? r->ToolQuantity->Object().Parent() : nullptr;
    rw::Text* holderText = holder ? holder->GetComponent<rw::Text>() : nullptr;
    rw::SceneObject* priceBox = r->ToolPrice ? r->ToolPrice->Object().Parent() : nullptr;
    rows.push_back({{"ToolID", r->ThisTool ? r->ThisTool->ToolID : -1},
                    {"ToolName", TextOf(r->ToolName)},
                    {"ToolPrice", TextOf(r->ToolPrice)},
                    {"PriceShown", priceBox && priceBox->ActiveInHierarchy()},
                    {"ToolQuantity", TextOf(r->ToolQuantity)},
                    {"QuantityLabel", holderText ? holderText->text : std::string()},
                    {"RefillAmount", TextOf(r->RefillAmount)},
                    {"BuyShown", Shown(r->BuyButton)},
                    {"UpgradeShown", Shown(r->UpgradeButton)},
                    {"RefillShown", Shown(r->RefillButton)}});
  }
  int section = -1;
  for (size_t k = 0; k < shop.SelectedToolSections.size(); ++k)
    if (Shown(shop.SelectedToolSections[k])) section = static_cast<int>(k);
  return {{"InGamePlay", shop.InGamePlay},
          {"section", section},
          {"baseToolType", static_cast<int>(shop.baseToolType)},
          {"coins", TextOf(shop.coins)},
          {"rows", rows}};
}

nlohmann::json FixedDump(ToolsPanelScript& p) {
  return {{"WaterCapacity", TextOf(p.WaterCapacity)},
          {"UpgradeWaterCapacity", TextOf(p.UpgradeWaterCapacity)},
          {"RefillAmount", TextOf(p.RefillAmount)},
          {"BuyShown", Shown(p.BuyButton)},
          {"Moth", TextOf(p.TotalAmountOfMoth)},
          {"MudStainR", TextOf(p.TotalAmountOfMudStainR)},
          {"PetStainR", TextOf(p.TotalAmountOfPetStainR)},
          {"DeodrentBottle", TextOf(p.TotalAmountOfDeodrentBottle)},
          {"coins", TextOf(p.CoinsShow)}};
}

std::optional<nlohmann::json> EconomyDump() {
  nlohmann::json out = nlohmann::json::object();
  if (ShopManager* shop = ShopManager::instance.Get()) out["toolShop"] = ShopDump(*shop);
  if (ToolsPanelScript* fixed = ToolsPanelScript::instance.Get()) out["fixedPanel"] = FixedDump(*fixed);
  if (HintPanel* hints = HintPanel::instance.Get()) {
    nlohmann::json rows = nlohmann::json::array();
    for (auto& r : hints->AllHints) rows.push_back(r && r->hintUsed);
    rw::SceneObject* reveal = hints->CoinsText ? hints->CoinsText->Object().Parent() : nullptr;
    auto* revealButton = reveal ? reveal->GetComponent<rw::Button>() : nullptr;
    out["hintPanel"] = {{"uncovered", rows},
                        {"CoinsText", TextOf(hints->CoinsText)},
                        {"RevealUsable", revealButton && revealButton->interactable},
                        {"RewardUsable", hints->RewardHintButton && hints->RewardHintButton->interactable}};
  }
  return out;
}

}  // namespace

void InstallEconomySeams() {
  UiSeams::OpenToolShop = [](bool gamePlay, BaseToolType family) { ShopManager::ShowUI(gamePlay, family); };
  UiSeams::OpenHintPanel = [] { HintPanel::ShowUI(); };
  // The settings panel joins this check when it is built.
  SessionSeams::IsHintOrSettingsPanelOpen = [] { return static_cast<bool>(HintPanel::instance); };
  SessionSeams::IsToolShopOpen = [] { return static_cast<bool>(ShopManager::instance) || ToolsPanelScript::instance; };
}

void InstallEconomy(rw::World& world) {
  RegisterToolShopTemplates(world);
  RegisterHintTemplates(world);
  InstallEconomySeams();
  rw::DebugDump::AddSection("economy", EconomyDump);
  rw::DevCommands::AddCall("ui.FixedToolsPanel", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    const bool session = rw::World::Current().ActiveSceneIndex() == 1;
    return ToolsPanelScript::ShowUI(session, BaseToolType::Water) ? "" : "this scene has no MainCanvas";
  });
}

}  // namespace content
