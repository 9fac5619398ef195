/*
 * Answers a tap with message 2 and interface sound 7, or with nothing when either guard applies.
 */
#include "game/city/CityBoundry.h"

#include "game/player/GameHandler.h"
#include "game/ui/ErrorMessagePOP.h"
#include "game/ui/UiSeams.h"

void CityBoundry::OnPress() {
  GameHandler* player = GameHandler::instance.Get();
  if ((player && player->IsPointerOverUI()) || ErrorMessagePOP::AnyOpen()) return;
  ErrorMessagePOP::ShowUI(2);
  UiSeams::PlayInterfaceSound(7);
}
