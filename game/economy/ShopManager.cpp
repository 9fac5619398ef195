/*
 * Fills the tool shop with the rows of one family at a time. ShowUI stores where the shop was
 * opened from and which family to begin with; Start turns that family into a section and
 * DisplaySetOfTools switches the tabs and has InstantiateTools rebuild the rows. The rows point
 * straight at the player's catalogue entries, so they work on the live state. GoBack uses the
 * stored origin to choose which screen to refresh.
 */
#include "game/economy/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/player/GameHandler.h"
#include "game/session/GameManager.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/WallTools.h"
#include "game/ui/PanelPattern.h"

ShopManager* ShopManager::ShowUI(bool GamePlay, BaseToolType family) {
  // A shop already open is returned as it is, and both arguments are ignored.
  if (instance) return instance.Get();
  ShopManager* shop = PanelPattern::ShowUI(instance, TemplateName);
  if (!shop) return nullptr;
  // Start chooses the first tab from displayWhatPanel, so these must be set before it runs.
  shop->InGamePlay = GamePlay;
  shop->displayWhatPanel = static_cast<int32_t>(family);
  return shop;
}

void ShopManager::RemapReferences(const rw::CloneMap& map) {
  map.Remap(SelectedToolSections);
  map.Remap(ToolSectionsButtons);
  map.Remap(content);
  map.Remap(coins);
  map.Remap(objTOols);
}

void ShopManager::Start() {
  // The number is checked before it is cast to a family. Out of range, no tab is chosen but the
  // coin total is still written.
  if (displayWhatPanel >= 0 && displayWhatPanel < BaseToolTypeCount)
    DisplaySetOfTools(Ledger::SectionOf(static_cast<BaseToolType>(displayWhatPanel)));
  UpdateToolSelectionStats();
}

void ShopManager::DisplaySetOfTools(int l) {
  BaseToolType family{};
  // A section without a family leaves the present tab and rows untouched.
  if (!Ledger::FamilyOfSection(l, family)) return;
  baseToolType = family;
  for (auto& image : ToolSectionsButtons)
    if (image) image->SetEnabled(false);
  for (size_t k = 0; k < SelectedToolSections.size(); ++k)
    if (SelectedToolSections[k]) SelectedToolSections[k]->SetActive(static_cast<int>(k) == l);
  if (static_cast<size_t>(l) < ToolSectionsButtons.size() && ToolSectionsButtons[static_cast<size_t>(l)])
    ToolSectionsButtons[static_cast<size_t>(l)]->SetEnabled(true);
  InstantiateTools(baseToolType);
  Ledger::InterfaceSound(8);
  GameHandler* player = GameHandler::instance.Get();
  // Set after the rows are made, and only during the tutorial, which needs the list at a fixed
  // scroll position.
  if (player && player->Tutorial && content)
    if (auto* rect = content->GetComponent<rw::RectTransform>()) rect->AnchoredPosition.y = -TutorialScroll;
}

void ShopManager::InstantiateTools(BaseToolType family) {
  // The old rows' objects are destroyed while their handles are still in the list; clearing it
  // first would leave them on screen.
  for (auto& row : objTOols)
    if (row) rw::Destroy(&row->Object());
  TempTools.clear();
  objTOols.clear();
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  // These are pointers into the player's own list, and the rows keep them as well, so entries must
  // not move while the shop is open.
  for (ToolClen& tool : player->CleaningTool)
    if (tool._baseToolType == family) TempTools.push_back(&tool);
  if (ToolPrefab.empty() || !content) return;
  for (ToolClen* tool : TempTools) {
    rw::SceneObject* made = rw::Instantiate(ToolPrefab, content.Get());
    ShopToolPrefab* row = made ? made->GetComponent<ShopToolPrefab>() : nullptr;
    if (!row) {
      rw::Log::Error("shop: the row template '{}' has no ShopToolPrefab", ToolPrefab);
      if (made) rw::Destroy(made);
      return;
    }
    // Named by tool, so scripts can click a row's buttons.
    made->SetName("Tool" + std::to_string(tool->ToolID));
    row->ThisTool = tool;
    // Filled at once as well as when it starts, so no frame shows an empty row.
    row->SetToolInfo();
    objTOols.emplace_back(row);
  }
}

void ShopManager::UpdateToolSelectionStats() {
  if (coins && GameHandler::instance) coins->text = std::to_string(GameHandler::instance->Coins);
}

void ShopManager::GoBack() {
  if (InGamePlay) {
    // The session takes over the new catalogue state before its tool list is set again.
    Ledger::RefreshSession();
    if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) screen->SetAllAvailableToolScroll(5);
  } else {
    Ledger::RefreshHub();
  }
  PanelPattern::Close(*this);
}
