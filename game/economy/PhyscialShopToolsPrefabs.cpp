/*
 * Runs one row of the walk-in shop: choosing its tool and buying it. SteToolData decides whether a
 * choice counts and starts SteToolDataCor, which swaps cameras, slides the models and fills the
 * panel's texts through BasicToolInfoSet. The panel's CurrentDisplayingTool is shared by the rows
 * and changes only at the end of that routine. BuyingTool changes the catalogue entry behind
 * thisTool, saves, and then has the same texts written again from the new state.
 */
#include "game/economy/PhyscialShopToolsPrefabs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/PhysicalShopPanel.h"
#include "game/economy/PhysicalShopTools.h"
#include "game/player/GameHandler.h"

namespace {
void Show(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
void Usable(const rw::Handle<rw::Button>& b, bool usable) {
  if (b) b->interactable = usable;
}
void Write(const rw::Handle<rw::Text>& t, std::string text) {
  if (t) t->text = std::move(text);
}
// How long the camera takes to reach a new view, which is how long the information panel stays
// hidden; 2 seconds are assumed when the scene has no rig.
float BlendTime() {
  rw::CameraRig* rig = rw::World::Current().FindObjectOfType<rw::CameraRig>();
  return rig ? rig->DefaultBlend() : 2.0f;
}
}  // namespace

void PhyscialShopToolsPrefabs::RemapReferences(const rw::CloneMap& map) {
  map.Remap(ShopPanel);
  map.Remap(ToolImage);
  map.Remap(ToolName);
}

void PhyscialShopToolsPrefabs::Start() {
  if (!thisTool) return;
  if (ToolImage) ToolImage->SetSprite(thisTool->ToolPic);
  if (ToolName) ToolName->text = thisTool->ToolName;
}

void PhyscialShopToolsPrefabs::SteToolData() {
  PhysicalShopPanel* panel = ShopPanel.Get();
  if (!panel) return;
  Show(panel->InitialPanel, false);
  PhysicalShopTools* shown = panel->CurrentDisplayingTool.Get();
  // A row without a catalogue tool counts as -1. Once a model is on show, the choice goes through
  // only if that model is another tool and this row is not still in its own change.
  const int32_t mine = thisTool ? thisTool->ToolID : -1;
  if (!shown || (shown->ToolId != mine && intrectable)) StartRoutine(SteToolDataCor());
}

rw::Routine PhyscialShopToolsPrefabs::SteToolDataCor() {
  PhysicalShopPanel* panel = ShopPanel.Get();
  // The index comes from the list order, so it is checked against the panel's list before use.
  if (!panel || ToolIndex < 0 || static_cast<size_t>(ToolIndex) >= panel->AllTools.size()) co_return;
  // The panel can be closed during the wait below, so it is held by a handle that can be tested
  // afterwards.
  rw::Handle<PhysicalShopPanel> panelHandle(panel);
  rw::Handle<PhysicalShopTools> model = panel->AllTools[static_cast<size_t>(ToolIndex)];
  Ledger::InterfaceSound(8);
  intrectable = false;
  Show(panel->SideButtons, true);
  Show(panel->InfoPanel, false);
  // Has to come before BasicToolInfoSet, which turns the button off again for owned tools.
  Usable(panel->BuyButton, true);
  if (model) StartRoutine(SmoothMove(rw::Handle<rw::SceneObject>(&model->Object()), model->ForwardPos));
  // Kept aside because CurrentDisplayingTool is replaced at the end, while the old model is still
  // needed to slide back.
  rw::Handle<PhysicalShopTools> previous = panel->CurrentDisplayingTool;
  if (previous) Show(previous->ToolCamera, false);
  BasicToolInfoSet();
  if (model) Show(model->ToolCamera, true);
  co_await rw::WaitSeconds(BlendTime());
  intrectable = true;
  if (!panelHandle) co_return;
  Show(panelHandle->InfoPanel, true);
  // The test against model keeps a model chosen again from sliding back to the shelf while it is
  // on show.
  if (previous && previous != model)
    StartRoutine(SmoothMove(rw::Handle<rw::SceneObject>(&previous->Object()), previous->CurrentPos));
  // The panel finds the row to buy from, and the place to step from, by this handle.
  panelHandle->CurrentDisplayingTool = model;
}

// Moves in a straight line over SlideSeconds: 0.15 s into a 0.3 s slide, t is 0.5 and the tool is
// halfway. Being static, it uses nothing of the row, and the handle is tested again each frame
// because the tool may be gone after a wait.
rw::Routine PhyscialShopToolsPrefabs::SmoothMove(rw::Handle<rw::SceneObject> tool, glm::vec3 target) {
  if (!tool) co_return;
  const glm::vec3 start = tool->GetTransform().LocalPosition;
  float elapsed = 0;
  while (elapsed < SlideSeconds) {
    if (!tool) co_return;
    const float t = std::clamp(elapsed / SlideSeconds, 0.0f, 1.0f);
    tool->GetTransform().LocalPosition = start + (target - start) * t;
    elapsed += rw::Time::DeltaTime();
    co_await rw::WaitNextFrame();
  }
  // The loop ends before t is set to 1, so the exact target is written here.
  if (tool) tool->GetTransform().LocalPosition = target;
}

void PhyscialShopToolsPrefabs::BasicToolInfoSet() {
  PhysicalShopPanel* panel = ShopPanel.Get();
  GameHandler* player = GameHandler::instance.Get();
  if (!panel || !player) return;
  if (!thisTool) {
    Write(panel->Toolname, "");
    Write(panel->OwnedAmount, "Tool not purchased.");
    Usable(panel->BuyButton, false);
    return;
  }
  Write(panel->Toolname, thisTool->ToolName);
  Write(panel->Description, thisTool->Discription);
  Write(panel->Effectiveness, thisTool->Effectiveness);
  // The cost is hidden through the label's parent. It is shown again first, since the tool
  // displayed before may have hidden it.
  rw::SceneObject* costBox = panel->BuyingCost ? panel->BuyingCost->Object().Parent() : nullptr;
  if (costBox) costBox->SetActive(true);
  const bool unlocked = thisTool->ToolUnlocked == 1;
  auto notBought = [&] {
    Write(panel->OwnedAmount, "Tool not purchased.");
    Write(panel->BuyingCost, "Cost: " + std::to_string(thisTool->ToolPrice));
  };
  switch (thisTool->_baseToolType) {
    case BaseToolType::Water:
      if (unlocked) {
        Usable(panel->BuyButton, false);
        // Water is counted in whole units, rounded down and never below 0. With 37.9 of 100 left,
        // a is 37, 63 units are missing and the refill costs 630.
        const auto a = static_cast<int32_t>(std::trunc(std::max(player->AvailableWaterCapacity, 0.0f)));
        const int32_t c = player->WaterCapacity;
        WaterToRefill = std::max(0, c - a);
        CostToRefillTofull = WaterToRefill * 10;
        Write(panel->OwnedAmount, "Availabe water: " + std::to_string(a) + "/" + std::to_string(c));
        Write(panel->BuyingCost, "Refill Cost: " + std::to_string(CostToRefillTofull));
      } else {
        notBought();
      }
      break;
    case BaseToolType::Soap:
      if (unlocked) {
        Write(panel->OwnedAmount, "Total uses left: " + Ledger::Shortest(thisTool->OwnedAmount) + ".");
        if (costBox) costBox->SetActive(false);
      } else {
        notBought();
      }
      break;
    case BaseToolType::Brush:
    case BaseToolType::Wiper:
    case BaseToolType::Scrub:
      if (unlocked) {
        Write(panel->OwnedAmount, "Tool Purchased.");
        if (costBox) costBox->SetActive(false);
      } else {
        notBought();
      }
      break;
  }
  // Runs for every family after its own texts. The else branch leaves the button's usability
  // alone, so an unlocked tank with no OwnedAmount keeps the button that was turned off above.
  if (thisTool->OwnedAmount > 0) {
    Write(panel->BuyOrOwnedButtonText, "Owned");
    Usable(panel->BuyButton, false);
  } else {
    Write(panel->BuyOrOwnedButtonText, "Buy");
  }
}

void PhyscialShopToolsPrefabs::BuyingTool() {
  GameHandler* player = GameHandler::instance.Get();
  PhysicalShopPanel* panel = ShopPanel.Get();
  if (!player || !thisTool) return;
  // The buy button is unusable for what is owned; a call that gets here anyway must not
  // charge for a tool in stock or for an unlocked tank.
  const bool inStock =
      thisTool->OwnedAmount > 0 || (thisTool->_baseToolType == BaseToolType::Water && thisTool->ToolUnlocked == 1);
  // The stock test comes first, so a refused call does not use up the frame's action. The tool's
  // id is part of the name, so different tools do not block each other.
  if (inStock || !Ledger::FirstThisFrame("walkin.buy." + std::to_string(thisTool->ToolID))) return;
  if (!Ledger::Take(player->Coins, thisTool->ToolPrice)) {
    Ledger::InterfaceSound(7);
  } else {
    thisTool->ToolUnlocked = 1;
    // Only a tool with no stock gets this far, so setting the amount instead of adding to it loses
    // no uses.
    thisTool->OwnedAmount = static_cast<float>(thisTool->reusablityCount);
    Ledger::SaveNow();
    Ledger::EffectsSound(9);
    rw::Log::Info("shop: bought '{}' in the walk-in shop for {} coins ({} left)", thisTool->ToolName,
                  thisTool->ToolPrice, player->Coins);
    if (thisTool->_baseToolType == BaseToolType::Water && panel) Usable(panel->BuyButton, false);
  }
  // Done after a refusal too, so the totals and texts match the state whichever way it went.
  Ledger::RefreshHub();
  if (panel) panel->UpdateCoins();
  BasicToolInfoSet();
}
