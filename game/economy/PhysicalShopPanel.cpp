/*
 * Builds the walk-in shop's list and passes its buttons on to the rows. Start copies the shelves'
 * tools and makes one row for each, so that a position means the same tool in AllTools and in
 * CurrentDisplayingToolPrefabs. Stepping, the group buttons and buying rely on that match to get
 * from the model on show to its row, and the row does the work. The filter only hides rows and
 * leaves both lists as they are.
 */
#include "game/economy/PhysicalShopPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/PhyscialShopToolsPrefabs.h"
#include "game/economy/PhysicalShopManager.h"
#include "game/economy/PhysicalShopTools.h"
#include "game/player/GameHandler.h"
#include "game/ui/PanelPattern.h"

PhysicalShopPanel* PhysicalShopPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName); }

void PhysicalShopPanel::Awake() { instance.Reset(this); }

void PhysicalShopPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(AllTools);
  map.Remap(Content);
  map.Remap(InfoPanel);
  for (auto* t :
       {&Toolname, &Description, &Effectiveness, &OwnedAmount, &BuyingCost, &BuyOrOwnedButtonText, &CoinsText})
    map.Remap(*t);
  map.Remap(BuyButton);
  map.Remap(CurrentDisplayingTool);
  map.Remap(CurrentDisplayingToolPrefabs);
  map.Remap(SideButtons);
  map.Remap(InitialPanel);
  map.Remap(FilterOptions);
  map.Remap(FilterOptionsButton);
  map.Remap(ToolsFilterAnimator);
}

void PhysicalShopPanel::Start() {
  PhysicalShopManager* shelves = PhysicalShopManager::instance.Get();
  if (!shelves) {
    rw::Log::Warning("shop: this scene has no walk-in shop shelves; the list stays empty");
    return;
  }
  // The shelves belong to the scene and must be there before the panel starts; without them no
  // list is built.
  AllTools = shelves->AllPhysicalTools;
  if (shelves->OverLookCam) shelves->OverLookCam->SetActive(true);
  GameHandler* player = GameHandler::instance.Get();
  for (size_t i = 0; i < AllTools.size() && !RowPrefab.empty() && Content; ++i) {
    rw::SceneObject* made = rw::Instantiate(RowPrefab, Content.Get());
    PhyscialShopToolsPrefabs* row = made ? made->GetComponent<PhyscialShopToolsPrefabs>() : nullptr;
    if (!row) {
      rw::Log::Error("shop: the row template '{}' has no PhyscialShopToolsPrefabs", RowPrefab);
      if (made) rw::Destroy(made);
      // Stops instead of skipping, because a missing row would shift the later ones away from
      // their tools.
      break;
    }
    made->SetName("Row" + std::to_string(i));
    // A shelf tool unknown to the catalogue still gets a row, with a null thisTool, so the
    // positions keep matching.
    row->thisTool = player && AllTools[i] ? player->FindTool(AllTools[i]->ToolId) : nullptr;
    if (!row->thisTool) rw::Log::Warning("shop: shelf tool {} shows no catalogue tool", i);
    row->ShopPanel.Reset(this);
    row->ToolIndex = static_cast<int32_t>(i);
    CurrentDisplayingToolPrefabs.emplace_back(row);
  }
  UpdateCoins();
}

// A null shelf entry is passed over, otherwise it would equal the empty CurrentDisplayingTool and
// give a row while nothing is chosen.
PhyscialShopToolsPrefabs* PhysicalShopPanel::RowOnShow() const {
  for (size_t k = 0; k < AllTools.size() && k < CurrentDisplayingToolPrefabs.size(); ++k)
    if (AllTools[k] && AllTools[k] == CurrentDisplayingTool) return CurrentDisplayingToolPrefabs[k].Get();
  return nullptr;
}

void PhysicalShopPanel::NextOrPrevTool(int a) {
  const int n = static_cast<int>(CurrentDisplayingToolPrefabs.size());
  if (n == 0) return;
  // Stays 0 when no model is on show, so stepping forward then opens row 1 if there is one.
  int k = 0;
  for (int i = 0; i < static_cast<int>(AllTools.size()); ++i)
    if (AllTools[static_cast<size_t>(i)] == CurrentDisplayingTool) k = i;
  // Any a other than 0 steps forward and 0 steps back, wrapping at both ends. With 25 rows, 24
  // goes forward to 25 % 25 = 0, and 0 goes back to (0 - 1 + 25) % 25 = 24; without the + n the
  // remainder would be -1.
  k = a != 0 ? (k + 1) % n : (k - 1 + n) % n;
  if (auto& row = CurrentDisplayingToolPrefabs[static_cast<size_t>(k)]) row->SteToolData();
}

void PhysicalShopPanel::BuyToolButton() {
  if (PhyscialShopToolsPrefabs* row = RowOnShow()) row->BuyingTool();
}

void PhysicalShopPanel::GoToTools(int a) {
  if (a >= 0 && a < 4) {
    const size_t row = static_cast<size_t>(GroupRows[a]);
    if (row < CurrentDisplayingToolPrefabs.size() && CurrentDisplayingToolPrefabs[row])
      CurrentDisplayingToolPrefabs[row]->SteToolData();
  }
  // The first page closes even when the group has no row to go to.
  if (InitialPanel) InitialPanel->SetActive(false);
}

void PhysicalShopPanel::OpenFilter() {
  auto look = [this](const std::string& name) {
    if (FilterOptionsButton)
      if (auto* image = FilterOptionsButton->GetComponent<rw::Image>()) image->SetSprite(name);
  };
  // Closing plays the animation but leaves FilterOptions active; only opening sets its active
  // state.
  if (Opened) {
    if (ToolsFilterAnimator) ToolsFilterAnimator->Play("FilterOptionCloseAnim");
    look(FilterClose);
    Opened = false;
  } else {
    if (ToolsFilterAnimator) ToolsFilterAnimator->Play("ToolsFilterAnim");
    look(FilterOpen);
    if (FilterOptions) FilterOptions->SetActive(true);
    Opened = true;
  }
  Ledger::InterfaceSound(8);
}

void PhysicalShopPanel::SetAllAvailableToolScroll(int a) {
  BaseToolType family{};
  // A number that stands for no family turns the filter off and shows all rows. Under a family,
  // rows without a catalogue tool are hidden.
  const bool byFamily = Ledger::FamilyOfSection(a, family);
  for (auto& row : CurrentDisplayingToolPrefabs) {
    if (!row) continue;
    const bool keep = !byFamily || (row->thisTool && row->thisTool->_baseToolType == family);
    row->Object().SetActive(keep);
  }
  Ledger::InterfaceSound(6);
  // An option list that is not visible has nothing to fold away, so its animation is left out.
  if (ToolsFilterAnimator && FilterOptions && FilterOptions->ActiveInHierarchy())
    ToolsFilterAnimator->Play("FilterOptionCloseAnim");
  if (FilterOptionsButton)
    if (auto* image = FilterOptionsButton->GetComponent<rw::Image>()) image->SetSprite(FilterClose);
  // Must follow the closed look set above, so that the next OpenFilter opens the list.
  Opened = false;
}

void PhysicalShopPanel::UpdateCoins() {
  if (CoinsText && GameHandler::instance) CoinsText->text = std::to_string(GameHandler::instance->Coins);
}

void PhysicalShopPanel::backpressed() {
  // The chosen tool goes back on its shelf and its view ends, so the next visit starts
  // over the shelves.
  if (PhysicalShopTools* shown = CurrentDisplayingTool.Get()) {
    // Set at once instead of sliding, as the panel that shows the tool closes in this same call.
    shown->Object().GetTransform().LocalPosition = shown->CurrentPos;
    if (shown->ToolCamera) shown->ToolCamera->SetActive(false);
  }
  PanelPattern::Close(*this);
}
