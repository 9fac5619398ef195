#include "game/ui/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"

void MainMenu::GoToScene(const std::string& LoadScene) { rw::World::Current().LoadScene(LoadScene); }

int32_t MainMenu::NextRug(const GameHandler& player) {
  const int32_t n = static_cast<int32_t>(player.Rugs.size());
  if (n == 0) return -1;
  for (int32_t i = 0; i < n; ++i)
    if (const CarpetToolLayerHandlers* rug = player.Rugs[static_cast<size_t>(i)].Get(); rug && rug->carpetCleaned == 0)
      return i;
  const int32_t last = player.CarpetToinst >= 0 && player.CarpetToinst < n ? player.CarpetToinst : -1;
  return (last + 1) % n;
}

void MainMenu::StartNextSession() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) {
    rw::Log::Error("ui: no player state to start a session with");
    return;
  }
  const int32_t next = NextRug(*player);
  if (next < 0) {
    rw::Log::Error("ui: the player has no rugs to clean");
    return;
  }
  player->CarpetToinst = next;
  player->CitySelected = false;
  GoToScene("Cleaning");
}
