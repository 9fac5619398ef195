/*
 * Fills and runs the panel that describes a rug before its cleaning job. ShownRug and ShownSurface
 * decide which rug is meant, and the methods that build the rows, picture and name read it through
 * them, so tutorial and normal play share one path. Awake does the filling once; after that the
 * two tab buttons only swap sprites and panels. The static instance handle refers to the open
 * panel, which is how ShowUI and the debug dump reach it.
 */
#include "game/city/CityCarpetInfoPanelScript.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/RugRequirementRows.h"
#include "game/shop/ShopPictures.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace {
void Show(const rw::Handle<rw::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
bool TutorialRuns() {
  GameHandler* player = GameHandler::instance.Get();
  return player && player->Tutorial;
}
}  // namespace

CityCarpetInfoPanelScript* CityCarpetInfoPanelScript::ShowUI() {
  return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas");
}

// The tutorial takes precedence over the selected house, and an unset TutorialRug gives null
// instead of falling back to that house. TutorialRuns has already checked the GameHandler
// instance, so it can be dereferenced here.
const CarpetToolLayerHandlers* CityCarpetInfoPanelScript::ShownRug() {
  if (TutorialRuns()) return GameHandler::instance->TutorialRug.Get();
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  CityHouseInstance* house = screen ? screen->SelectedHouse.Get() : nullptr;
  return house ? house->thisCarpet.Get() : nullptr;
}

// In the tutorial, TutorialCarpet is preferred; if it is unset, the surface is looked up on the
// tutorial rug's own object. Outside it, the surface is the CarpetHandler beside the selected rug.
// The result may be null, so callers must check it.
const CarpetHandler* CityCarpetInfoPanelScript::ShownSurface() {
  if (TutorialRuns()) {
    if (const CarpetHandler* surface = GameHandler::instance->TutorialCarpet.Get()) return surface;
  }
  const CarpetToolLayerHandlers* rug = ShownRug();
  return rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
}

// The order matters: CheckAvailableTools appends to AvailableTools, so the list is cleared first,
// and it must be filled before ToolsRequiredFunc passes it on to be compared with the rug's needs.
// The panel opens on the defects tab by way of that tab's button handler, which also plays its
// sound.
void CityCarpetInfoPanelScript::Awake() {
  instance.Reset(this);
  AvailableTools.clear();
  DefectsFunc();
  CheckAvailableTools();
  ToolsRequiredFunc();
  DefectsButton();
  const CarpetHandler* surface = ShownSurface();
  if (DirtyRugImage && surface) DirtyRugImage->texture = ShopPictures::Dirty(*surface);
  // With no surface the label is blanked, so the template's text does not remain.
  if (CarpetName) CarpetName->text = surface ? surface->CarpetName : std::string();
}

void CityCarpetInfoPanelScript::OnDestroy() {
  // Only the panel that the handle refers to clears it; an older panel destroyed late must not
  // unregister a newer one.
  if (instance.Get() == this) instance.Reset(nullptr);
}

void CityCarpetInfoPanelScript::DefectsFunc() {
  if (const CarpetHandler* surface = ShownSurface())
    RugRequirementRows::Defects(DefetcPrefab.Get(), DefetcPrefabContent.Get(), surface->CarpetDefectDescription);
}

void CityCarpetInfoPanelScript::CheckAvailableTools() {
  for (const ToolClen& t : RugRequirementRows::UnlockedTools()) AvailableTools.push_back(t);
}

void CityCarpetInfoPanelScript::ToolsRequiredFunc() {
  if (const CarpetToolLayerHandlers* rug = ShownRug()) UpdateCarpetRequiredToolsText(rug->ALLToolRequiredToCleanCarpet);
}

void CityCarpetInfoPanelScript::UpdateCarpetRequiredToolsText(const std::vector<TType>& allTools) {
  RugRequirementRows::Tools(ToolsRequiredPrefab.Get(), ToolsRequiredPrefabContent.Get(), WarningText.Get(), allTools,
                            AvailableTools, matchingTool, isAvailable);
}

std::string CityCarpetInfoPanelScript::FormatEnum(const std::string& enumString) {
  return CustomerRugInfoPanel::FormatEnum(enumString);
}

void CityCarpetInfoPanelScript::DefectsButton() {
  UiSeams::PlayInterfaceSound(8);
  if (DefectsButtonImage) DefectsButtonImage->SetSprite(SelectedSprtie);
  if (ToolsRequiredButtonImage) ToolsRequiredButtonImage->SetSprite(NotSelectedSprtie);
  Show(DefectsPanel, true);
  Show(ToolsRequiredPanel, false);
}

void CityCarpetInfoPanelScript::ToolsRequiredButton() {
  UiSeams::PlayInterfaceSound(8);
  if (ToolsRequiredButtonImage) ToolsRequiredButtonImage->SetSprite(SelectedSprtie);
  if (DefectsButtonImage) DefectsButtonImage->SetSprite(NotSelectedSprtie);
  Show(ToolsRequiredPanel, true);
  Show(DefectsPanel, false);
}

// The job itself is not passed here: CityHouseInstance::HouseSelected has already stored the house
// number in the player's CarpetToinst, so that must happen before this scene change.
void CityCarpetInfoPanelScript::GoGameplay() {
  UiSeams::PlayInterfaceSound(6);
  rw::World::Current().LoadScene(1);
}

void CityCarpetInfoPanelScript::DestroyThis() {
  UiSeams::PlayInterfaceSound(0);
  PanelPattern::Close(*this);
}

// Each object handle of the class has a line here. A handle added later needs one too, or a cloned
// panel would keep referring to the source's object.
void CityCarpetInfoPanelScript::RemapReferences(const rw::CloneMap& map) {
  map.Remap(DirtyRugImage);
  map.Remap(DefetcPrefab);
  map.Remap(DefetcPrefabContent);
  map.Remap(ToolsRequiredPrefab);
  map.Remap(ToolsRequiredPrefabContent);
  map.Remap(DefectsPanel);
  map.Remap(ToolsRequiredPanel);
  map.Remap(WarningText);
  map.Remap(DefectsButtonImage);
  map.Remap(ToolsRequiredButtonImage);
  map.Remap(CarpetName);
}
