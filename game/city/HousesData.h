#pragma once
// One city house as the scene lists it: its name, its number (the position of its rug in
// the player state's rug list and of its flag in HousesCleaned, so it must equal its
// position in the house list), whether its job is done, the reputation level it opens at,
// its rug, and the clickable house in the scene.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

class CarpetToolLayerHandlers;
class CityHouseInstance;

struct HousesData {
  std::string HouseName;
  int32_t HouseIndex = 0;
  int32_t HouseCleaned = 0;
  int32_t RequiredLevel = 0;
  rw::Handle<CarpetToolLayerHandlers> Rug;
  rw::Handle<CityHouseInstance> CityHouse;
};
