/*
 * Keeps the city's camera, house panel and buttons in step with the house being looked at.
 * Selecting the tutorial house sets Inspecting and leaves its camera and mark in TempCam and
 * TempExclaimationMark; BackToMainCam undoes exactly that, and Update derives the button groups
 * from Inspecting. Stepping walks housesToClean, which HosueHandler::SetUpHouses fills, and hands
 * over by calling HouseSelected on the neighbour. The player and level objects are looked up at
 * the point of use and may be null.
 */
#include "game/city/CitySceneCanvasManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/TutorialCityScene.h"
#include "game/city/TutorialHouseInstance.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/SessionSeams.h"
#include "game/shop/Canvasmanager.h"
#include "game/ui/ErrorMessagePOP.h"
#include "game/ui/UiSeams.h"

// An empty handle is skipped, so a screen built without one of these objects still works.
void CitySceneCanvasManager::Show(const rw::Handle<rw::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

float CitySceneCanvasManager::BlendTime() const {
  // The fallback is the same constant TutorialHouseInstance waits for when there is no screen.
  return MainCamera ? MainCamera->DefaultBlend() : ErrorMessagePOP::DefaultCameraBlend;
}

void CitySceneCanvasManager::Awake() {
  // HosueHandler::Start looks the screen up through Instance, so registering here keeps that from
  // depending on which Start runs first.
  Instance.Reset(this);
  if (GameHandler* player = GameHandler::instance.Get()) player->UpdateCoinsAndJems(Coins.Get(), Jems.Get());
  SessionSeams::PlayBackgroundMusic(1);
}

void CitySceneCanvasManager::OnDestroy() {
  // Cleared only while it still points here, so a newer screen that has already registered is not
  // lost.
  if (Instance.Get() == this) Instance.Reset(nullptr);
}

void CitySceneCanvasManager::Start() {
  GameHandler* player = GameHandler::instance.Get();
  if (player) player->CitySelected = true;
  // Again here: a screen assembled after it woke has its labels only now.
  if (player) player->UpdateCoinsAndJems(Coins.Get(), Jems.Get());
  if (Playername && player) Playername->text = player->PlayerName;
  SetPlayerLevelInfo(PlayerCurrentLevel.Get(), PlayerExpRequired.Get(), Playerlevelbar.Get());
  // Sets the button groups at once instead of leaving them as the scene had them until the next
  // frame.
  Update();
  if (player && player->Tutorial) TutorialCityScene::ShowUI();
}

// Visibility is recomputed from the two flags, so code that changes Inspecting or Tutorial need
// not touch the buttons. SetActive is called only when the state differs.
void CitySceneCanvasManager::Update() {
  GameHandler* player = GameHandler::instance.Get();
  const bool free = !(player && player->Tutorial);
  auto keep = [](const rw::Handle<rw::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
  };
  keep(HouseNavigation, free && Inspecting);
  keep(MapHint, free && !Inspecting);
  keep(LeaveButtons, free);
}

void CitySceneCanvasManager::SetPlayerLevelInfo(rw::Text* level, rw::Text* expRequired, rw::Slider* bar) {
  LevelControll* lc = LevelControll::instance.Get();
  if (!lc) return;
  if (level) level->text = std::to_string(lc->Level);
  if (expRequired)
    expRequired->text = Canvasmanager::FormatExperience(lc->XPPoints) + "/" +
                        std::to_string(lc->CalculateEXPRequired(lc->Level)) + " RP";
  ExpBarSet(bar);
}

void CitySceneCanvasManager::ExpBarSet(rw::Slider* bar) {
  LevelControll* lc = LevelControll::instance.Get();
  if (!lc || !bar) return;
  // The bar holds raw points against the level's requirement: 50 points of 200 fill a quarter.
  bar->minValue = 0;
  bar->maxValue = static_cast<float>(lc->CalculateEXPRequired(lc->Level));
  bar->value = lc->XPPoints;
}

void CitySceneCanvasManager::ShowInfo(const std::string& story) {
  Show(InfoPanel, true);
  Show(LetsGoButton, true);
  // Overwritten on each call, so a house without a story does not show the previous one's.
  if (CarpetDescrition) CarpetDescrition->text = story;
}

void CitySceneCanvasManager::NextOrPrevHouseButtons(int32_t a) { StartRoutine(NextOrPrevHouse(a)); }

// Any nonzero a steps forward and 0 steps back, wrapping at both ends: with three houses, forward
// from index 2 gives 0 and back from 0 gives 2.
rw::Routine CitySceneCanvasManager::NextOrPrevHouse(int32_t a) {
  // Only houses with a waiting job can be selected, so the selected one is in the list.
  auto at = std::find(housesToClean.begin(), housesToClean.end(), SelectedHouse);
  if (housesToClean.empty() || at == housesToClean.end()) co_return;
  const int32_t count = static_cast<int32_t>(housesToClean.size());
  int32_t k = static_cast<int32_t>(at - housesToClean.begin());
  // The house being left is undone before the next is selected. With one waiting job both are the
  // same house, and the reverse order would switch off the camera just chosen.
  if (CityHouseInstance* house = at->Get()) {
    Show(house->ExclaimationObj, true);
    Show(house->Cam, false);
  }
  Show(InfoPanel, false);
  if (a != 0)
    k = k == count - 1 ? 0 : k + 1;
  else
    k = k == 0 ? count - 1 : k - 1;
  if (CityHouseInstance* next = housesToClean[static_cast<size_t>(k)].Get()) next->HouseSelected();
  UiSeams::PlayInterfaceSound(8);
  co_await rw::WaitSeconds(BlendTime());
}

void CitySceneCanvasManager::BackToMainCam() {
  UiSeams::PlayInterfaceSound(0);
  Show(InfoPanel, false);
  // The overview camera goes on before the house camera goes off, so there is no moment without an
  // active one. SelectedHouse keeps its value.
  Show(MainCam, true);
  Show(TempCam, false);
  Show(TempExclaimationMark, true);
  Inspecting = false;
}

void CitySceneCanvasManager::GoMainMenu() {
  if (GameHandler* player = GameHandler::instance.Get()) player->UpdatePlayerCoins();
  UiSeams::PlayInterfaceSound(0);
  rw::World::Current().LoadScene(0);
}

void CitySceneCanvasManager::SettingPanelFunc() {
  UiSeams::PlayInterfaceSound(6);
  UiSeams::OpenSettings();
}

void CitySceneCanvasManager::GoGameplay() { rw::World::Current().LoadScene(1); }

void CitySceneCanvasManager::LetsGoButtonFunc() {
  UiSeams::PlayInterfaceSound(6);
  CityCarpetInfoPanelScript::ShowUI();
}

// Outside the tutorial the press does nothing; inside it, Obj4Button decides by the panel being
// shown whether it counts.
void CitySceneCanvasManager::LetsGoTutorialButton() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player || !player->Tutorial) return;
  if (TutorialCityScene* tutorial = TutorialCityScene::instance.Get()) tutorial->Obj4Button();
}

// A handle member added to the class needs a line here too, or a clone keeps pointing at what the
// source held.
void CitySceneCanvasManager::RemapReferences(const rw::CloneMap& map) {
  map.Remap(MainCam);
  map.Remap(MainCamera);
  map.Remap(Coins);
  map.Remap(Jems);
  map.Remap(InfoPanel);
  map.Remap(CarpetDescrition);
  map.Remap(LetsGoButton);
  for (auto& h : AllHouses) map.Remap(h);
  for (auto& h : housesToClean) map.Remap(h);
  map.Remap(SelectedHouse);
  map.Remap(PlayerCurrentLevel);
  map.Remap(PlayerExpRequired);
  map.Remap(Playername);
  map.Remap(Playerlevelbar);
  map.Remap(TutorialHouse);
  map.Remap(TempCam);
  map.Remap(TempExclaimationMark);
  map.Remap(HouseNavigation);
  map.Remap(LeaveButtons);
  map.Remap(MapHint);
}
