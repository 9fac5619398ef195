/*
 * Works out the state of the city's houses at start and pushes it into the houses and the screen.
 * SetUpHouses joins records to the player's HousesCleaned and Rugs by position, then rebuilds
 * housesToClean from the WorkRequired flags, so that part must follow the loop.
 */
#include "game/city/HosueHandler.h"

#include "engine/core/Log.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/CarpetToolLayerHandlers.h"

void HosueHandler::Awake() { instance.Reset(this); }

void HosueHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset(nullptr);
}

void HosueHandler::Start() { SetUpHouses(); }

void HosueHandler::SetUpHouses() {
  GameHandler* player = GameHandler::instance.Get();
  LevelControll* levels = LevelControll::instance.Get();
  // Without a LevelControll the level counts as 0, and houses with a higher RequiredLevel stay
  // locked.
  const int32_t level = levels ? levels->Level : 0;
  const bool tutorial = player && player->Tutorial;
  for (size_t p = 0; p < houses.size(); ++p) {
    HousesData& h = houses[p];
    CityHouseInstance* house = h.CityHouse.Get();
    if (!house) {
      rw::Log::Warning("city: house {} ({}) has no house in the scene", p, h.HouseName);
      continue;
    }
    const bool known = player && p < player->HousesCleaned.size() && p < player->Rugs.size();
    if (!known) rw::Log::Warning("city: house {} ({}) has no rug in the player state; it stays locked", p, h.HouseName);
    h.HouseCleaned = known ? player->HousesCleaned[p] : 0;
    h.Rug = known ? player->Rugs[p] : rw::Handle<CarpetToolLayerHandlers>();
    house->thisCarpet = h.Rug;
    house->Locked = house->WorkRequired = false;
    // At most one flag ends up set. At level 3, a house requiring 4 is locked; one requiring 3 has
    // work while its flag is 0, and neither once it is 1.
    if (!known || level < h.RequiredLevel || tutorial)
      house->Locked = true;
    else if (h.HouseCleaned == 0)
      house->WorkRequired = true;
    house->HouseNo = h.HouseIndex;
    house->WorkRequiredFunc();
  }
  if (CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get()) {
    screen->housesToClean.clear();
    for (const auto& house : screen->AllHouses)
      if (house && house->WorkRequired) screen->housesToClean.push_back(house);
  }
}

// The result points into houses and holds only until that vector changes.
const HousesData* HosueHandler::RecordOf(const CityHouseInstance* house) const {
  for (const HousesData& h : houses)
    if (h.CityHouse.Get() == house) return &h;
  return nullptr;
}

void HosueHandler::RemapReferences(const rw::CloneMap& map) {
  for (HousesData& h : houses) {
    map.Remap(h.Rug);
    map.Remap(h.CityHouse);
  }
}
