/*
 * Selects the tutorial's house: hides its mark, turns its camera on, and after the blend fills the
 * screen's panel.
 */
#include "game/city/TutorialHouseInstance.h"

#include "game/city/CitySceneCanvasManager.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/ui/ErrorMessagePOP.h"
#include "game/ui/UiSeams.h"

void TutorialHouseInstance::Start() {
  GameHandler* player = GameHandler::instance.Get();
  if (ExclaimationObj) ExclaimationObj->SetActive(player && player->Tutorial);
}

void TutorialHouseInstance::HouseSelected() {
  UiSeams::PlayInterfaceSound(8);
  if (ExclaimationObj) ExclaimationObj->SetActive(false);
  if (CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get()) {
    screen->Inspecting = true;
    // Recorded so that BackToMainCam can switch this camera off and show the mark again.
    screen->TempCam = Cam;
    screen->TempExclaimationMark = ExclaimationObj;
  }
  if (Cam) Cam->SetActive(true);
  StartRoutine(AfterBlend());
}

rw::Routine TutorialHouseInstance::AfterBlend() {
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  co_await rw::WaitSeconds(screen ? screen->BlendTime() : ErrorMessagePOP::DefaultCameraBlend);
  // Looked up again because the screen may have gone during the wait; the earlier pointer must not
  // be used past it.
  screen = CitySceneCanvasManager::Instance.Get();
  if (!screen) co_return;
  GameHandler* player = GameHandler::instance.Get();
  const CarpetHandler* surface = player ? player->TutorialCarpet.Get() : nullptr;
  // The story comes from TutorialCarpet if set, otherwise from the CarpetHandler on the tutorial
  // rug's object.
  if (!surface && player && player->TutorialRug) surface = player->TutorialRug->Object().GetComponent<CarpetHandler>();
  screen->ShowInfo(surface ? surface->CarpetStory : std::string());
}
