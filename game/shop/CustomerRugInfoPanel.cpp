/*
 * Builds the intake panel for whichever customer the queue holds as current, and carries out the
 * player's answer. Awake does the whole set-up: it switches the cameras, lists the defects and
 * tools, opens the defects tab and then shows or schedules the story. The rug is not stored but
 * looked up through the queue at each use, so the queue must have its current customer before the
 * panel opens. CleanButton passes the rug on by its index in the player's list, while Reject
 * leaves the rest to the queue.
 */
#include "game/shop/CustomerRugInfoPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/ToolNames.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/Consumer.h"
#include "game/shop/CustomerSpawnner.h"
#include "game/shop/RugRequirementRows.h"
#include "game/shop/ShopPictures.h"
#include "game/shop/ToolsRequiredPrefabScript.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace {
// Null when there is no queue, no current customer or no rug on that customer; the callers test
// for it.
CarpetToolLayerHandlers* CurrentRug() {
  CustomerSpawnner* q = CustomerSpawnner::Instance.Get();
  Consumer* c = q ? q->_currentCustomer.Get() : nullptr;
  return c ? c->CustomerCarpet.Get() : nullptr;
}
const CarpetHandler* SurfaceOf(const CarpetToolLayerHandlers* rug) {
  return rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
}
void Show(const rw::Handle<rw::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

CustomerRugInfoPanel* CustomerRugInfoPanel::ShowUI() {
  UiSeams::PlayInterfaceSound(6);
  return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas");
}

void CustomerRugInfoPanel::Awake() {
  AvailableTools.clear();
  ::CustomerSpawnner* queue = ::CustomerSpawnner::Instance.Get();
  // Without a queue there is no customer to show, so the panel closes before it touches the
  // cameras.
  if (!queue) {
    Destroy();
    return;
  }
  CustomerSpawnner.Reset(queue);
  Show(queue->CustomerCamPos, true);
  Show(queue->CamPos, false);
  const CarpetHandler* surface = SurfaceOf(CurrentRug());
  if (CarpetDescription) CarpetDescription->text = surface ? surface->CarpetStory : std::string();
  DefectsFunc();
  // Must come before ToolsRequiredFunc, which checks each kind against AvailableTools; with that
  // list still empty, every kind found in the catalogue would turn red.
  CheckAvailableTools();
  ToolsRequiredFunc();
  DefectsButton();
  if (DirtyRugImage && surface) DirtyRugImage->texture = ShopPictures::Dirty(*surface);
  // The flag is kept on the queue, so it outlasts this panel and only the queue's first opening
  // waits.
  if (queue->FisrtCamChanged) {
    ShowStoryPanel();
  } else {
    // The camera is still moving to the counter: the story waits for it.
    Invoke("ShowStoryPanel", StoryDelay, [this] { ShowStoryPanel(); });
    queue->FisrtCamChanged = true;
  }
}

// Closes the panel once the queue is gone, as its rug lookups and its reject button depend on it.
void CustomerRugInfoPanel::Update() {
  if (!::CustomerSpawnner::Instance) Destroy();
}

void CustomerRugInfoPanel::DefectsFunc() {
  const CarpetHandler* surface = SurfaceOf(CurrentRug());
  if (surface) RugRequirementRows::Defects(DefetcPrefab.Get(), DefetcPrefabContent.Get(), surface->CarpetDefectDescription);
}

// Appends, so it relies on Awake having emptied AvailableTools; a second call would double the
// entries.
void CustomerRugInfoPanel::CheckAvailableTools() {
  for (const ToolClen& t : RugRequirementRows::UnlockedTools()) AvailableTools.push_back(t);
}

void CustomerRugInfoPanel::ToolsRequiredFunc() {
  if (CarpetToolLayerHandlers* rug = CurrentRug()) UpdateCarpetRequiredToolsText(rug->ALLToolRequiredToCleanCarpet);
}

void CustomerRugInfoPanel::UpdateCarpetRequiredToolsText(const std::vector<TType>& allTools) {
  RugRequirementRows::Tools(ToolsRequiredPrefab.Get(), ToolsRequiredPrefabContent.Get(), WarningText.Get(), allTools,
                            AvailableTools, matchingTool, isAvailable);
}

void CustomerRugInfoPanel::DefectsButton() {
  UiSeams::PlayInterfaceSound(8);
  if (DefectsButtonImage) DefectsButtonImage->SetSprite(SelectedSprtie);
  if (ToolsRequiredButtonImage) ToolsRequiredButtonImage->SetSprite(NotSelectedSprtie);
  Show(DefectsPanel, true);
  Show(ToolsRequiredPanel, false);
}

void CustomerRugInfoPanel::ToolsRequiredButton() {
  UiSeams::PlayInterfaceSound(8);
  if (ToolsRequiredButtonImage) ToolsRequiredButtonImage->SetSprite(SelectedSprtie);
  if (DefectsButtonImage) DefectsButtonImage->SetSprite(NotSelectedSprtie);
  Show(ToolsRequiredPanel, true);
  Show(DefectsPanel, false);
}

void CustomerRugInfoPanel::ShowStoryPanel() {
  Show(DetailsPanel, false);
  Show(StoryPanel, true);
}

void CustomerRugInfoPanel::ShowDetailsPanel() {
  UiSeams::PlayInterfaceSound(6);
  Show(DetailsPanel, true);
  Show(StoryPanel, false);
}

void CustomerRugInfoPanel::CleanButton() {
  UiSeams::PlayInterfaceSound(6);
  GameHandler* player = GameHandler::instance.Get();
  CarpetToolLayerHandlers* rug = CurrentRug();
  if (!player || !rug) return;
  // The index has to be stored before the scene load below. A rug that is not in the list leaves
  // the earlier value in place.
  for (size_t i = 0; i < player->Rugs.size(); ++i)
    if (player->Rugs[i].Get() == rug) player->CarpetToinst = static_cast<int32_t>(i);
  rw::World::Current().LoadScene(1);
}

void CustomerRugInfoPanel::Reject() {
  UiSeams::PlayInterfaceSound(7);
  Show(WarningText, false);
  if (::CustomerSpawnner* queue = ::CustomerSpawnner::Instance.Get()) queue->RejectCurrentCustomer();
}

void CustomerRugInfoPanel::Destroy() { PanelPattern::Close(*this); }

// Puts a space before each capital from A to Z except at the start: "HandBrush" becomes "Hand
// Brush". Capitals in a row are split too, so "ABrush" gives "A Brush".
std::string CustomerRugInfoPanel::FormatEnum(const std::string& enumString) {
  std::string out;
  for (size_t i = 0; i < enumString.size(); ++i) {
    const char ch = enumString[i];
    if (i > 0 && ch >= 'A' && ch <= 'Z') out += ' ';
    out += ch;
  }
  return out;
}

std::vector<std::string> CustomerRugInfoPanel::SplitDefects(const std::string& description) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t comma = description.find(',', start);
    std::string piece = description.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const auto first = piece.find_first_not_of(" \t\r\n");
    const auto last = piece.find_last_not_of(" \t\r\n");
    // "Stain, ,Torn " gives "Stain", "" and "Torn". A piece of blanks has no first character to
    // cut from, so an empty string stands in for it; an empty description therefore gives one
    // empty piece.
    pieces.push_back(first == std::string::npos ? std::string() : piece.substr(first, last - first + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// CustomerSpawnner is left out because Awake points it at the running queue.
void CustomerRugInfoPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(CarpetImage);
  map.Remap(CarpetName);
  map.Remap(CarpetDefects);
  map.Remap(StoryPanel);
  map.Remap(DetailsPanel);
  map.Remap(DefectsButtonImage);
  map.Remap(ToolsRequiredButtonImage);
  map.Remap(DirtyRugImage);
  map.Remap(DefectsPanel);
  map.Remap(ToolsRequiredPanel);
  map.Remap(WarningText);
  map.Remap(DefetcPrefab);
  map.Remap(DefetcPrefabContent);
  map.Remap(ToolsRequiredPrefab);
  map.Remap(ToolsRequiredPrefabContent);
  map.Remap(CarpetDescription);
}
