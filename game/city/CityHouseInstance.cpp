/*
 * Handles a tap on a house and shows its state through a mark and a lock sign. A tap passes from
 * OnPress to HouseSelected, which either starts an inspection or refuses with a popup. An
 * inspection is recorded on the city screen and its camera switched on, and a routine then waits
 * for the blend before showing the story. The screen's SelectedHouse and Inspecting are what tie
 * these steps together, as the routine checks them again after its wait.
 */
#include "game/city/CityHouseInstance.h"

#include "engine/ui/Text.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/city/HosueHandler.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/ui/ErrorMessagePOP.h"
#include "game/ui/UiSeams.h"

namespace {
void Show(const rw::Handle<rw::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// Waiting work outranks the lock: with both flags set, the exclamation mark shows and the lock
// sign is hidden. Call it again after changing either flag, since nothing here watches them.
void CityHouseInstance::WorkRequiredFunc() {
  if (!ExclaimationObj) return;
  if (WorkRequired) {
    Show(ExclaimationObj, true);
    Show(LockedObj, false);
    return;
  }
  Show(ExclaimationObj, false);
  if (Locked) Show(LockedObj, true);
}

// The inspection check is here and not in HouseSelected, so a direct call to that method can still
// move from one house to another during an inspection.
void CityHouseInstance::OnPress() {
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  if (screen && screen->Inspecting) return;
  HouseSelected();
}

void CityHouseInstance::HouseSelected() {
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  if (WorkRequired) {
    UiSeams::PlayInterfaceSound(8);
    Show(ExclaimationObj, false);
    // This number is what carries the choice of house beyond the city, as the job panel's start
    // button only loads the scene.
    if (GameHandler* player = GameHandler::instance.Get()) player->CarpetToinst = HouseNo;
    if (screen) {
      // The selection must be recorded before the routine starts, because the routine gives up if
      // the screen no longer names this house. The screen is also handed the camera and mark that
      // this selection switches.
      screen->SelectedHouse.Reset(this);
      screen->Inspecting = true;
      screen->TempCam = Cam;
      screen->TempExclaimationMark = ExclaimationObj;
    }
    Show(Cam, true);
    StartRoutine(ChangeCameraAfterBlendCoroutine());
    return;
  }
  if (!Locked) return;
  UiSeams::PlayInterfaceSound(7);
  // The refusal sound has already played by now; an open message only prevents a second popup.
  if (ErrorMessagePOP::AnyOpen()) return;
  if (ErrorMessagePOP* popup = ErrorMessagePOP::ShowUI(1)) {
    const HosueHandler* handler = HosueHandler::instance.Get();
    const HousesData* record = handler ? handler->RecordOf(this) : nullptr;
    // A house the player's level already opens is locked by the tutorial: naming its level
    // ("at least 0") would tell a level-0 player they are short of level 0, so the notice
    // keeps its plain first sentence.
    LevelControll* levels = LevelControll::instance.Get();
    // At level 2 with a required level of 5, the popup is given 5; at level 5 or above it is not.
    // If there is no LevelControll to ask, the required level is given as well.
    if (record && (!levels || levels->Level < record->RequiredLevel)) popup->lvlRequired = record->RequiredLevel;
  }
}

rw::Routine CityHouseInstance::ChangeCameraAfterBlendCoroutine() {
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  co_await rw::WaitSeconds(screen ? screen->BlendTime() : ErrorMessagePOP::DefaultCameraBlend);
  // Fetched again because the screen may have been destroyed during the wait, which would leave
  // the earlier pointer dangling.
  screen = CitySceneCanvasManager::Instance.Get();
  // Back (or another house) while the camera was moving: the panel is no longer wanted.
  if (!screen || !screen->Inspecting || screen->SelectedHouse.Get() != this) co_return;
  const CarpetToolLayerHandlers* rug = screen->SelectedHouse->thisCarpet.Get();
  const CarpetHandler* surface = rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
  // The information panel opens even for a house without a rug or surface, with an empty story.
  screen->ShowInfo(surface ? surface->CarpetStory : std::string());
}

void CityHouseInstance::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Cam);
  map.Remap(ExclaimationObj);
  map.Remap(LockedObj);
  map.Remap(thisCarpet);
}
