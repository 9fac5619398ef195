#pragma once
// The game's set-up data: the tool catalogue, the rug jobs and the tutorial rug, the city
// houses and the starting values, read from JSON files in one folder (found by
// FindContentDir below, or --content-dir for modders and tests):
//   tools.json   {"tools": [ToolClen records, in catalogue order]}
//   rugs.json    {"rugs": [one per house, in house order], "tutorial": rug}
//   houses.json  {"houses": [{HouseName, HouseIndex, RequiredLevel}]}
//   start.json   starting balances, tank, save-format number, tool task kinds, level curve
// The order of the catalogue and of the rug list is part of the save format.
//
// Loading validates everything the game relies on and stops at the first fault with one
// message naming the file, the entry and what is wrong. Nothing is defaulted silently.

#include <optional>
#include <string>
#include <vector>

#include "game/player/TType.h"
#include "game/player/ToolClen.h"
#include "game/session/RugLook.h"

namespace content {

struct RugData {
  std::string Profile;  // the rug profile class: "MountainCabin", "TutorialRugScript", ...
  std::string CarpetName;
  std::string CarpetStory;
  std::string CarpetDefectDescription;
  std::vector<TType> ALLToolRequiredToCleanCarpet;
  std::vector<std::string> ThisCarpetHints;
  int coins = 0;
  int ExpGainedFromCity = 0, ExpGainedFromCustomers = 0;
  int CoinsGainedFromCity = 0, CoinsGainedFromCustomers = 0;
  int WaterLitersRequired = 0, CarpetLVL = 0;
  std::string perfectHint, otherHint;
  std::string DirtyRugImage;
  RugLook Look;
};

struct HouseData {
  std::string HouseName;
  int HouseIndex = 0;
  int RequiredLevel = 0;
};

struct StartData {
  int ResetData = 0;
  int Coins = 0;
  int Gems = 0;
  int WaterCapacity = 0;
  float AvailableWaterCapacity = 0;
  std::vector<TType> TasksToolsList;
  std::string CoinPrefab;
  int baseEXP = 100;
  float multiplier = 1.1f;
  int maxLevel = 30;
};

struct GameData {
  std::string Dir;
  std::vector<ToolClen> Tools;
  std::vector<RugData> Rugs;
  RugData TutorialRug;
  std::vector<HouseData> Houses;
  StartData Start;
};

struct LoadResult {
  std::optional<GameData> Data;
  std::string Error;  // set when Data is empty
};

LoadResult LoadGameData(const std::string& dir);

// Where the shipped data was found, and how, for the start-up log line.
struct ContentPlace {
  std::string Dir;  // empty when no place holds the data
  std::string How;  // "beside the executable" or "the source tree"
  std::vector<std::string> Looked;  // every folder tried, in order
};
// Looks in order: ../share/rugwright from the executable's folder (an installed, unpacked
// or moved game), then the source tree's content/data, but only for a program that runs
// inside the build tree it was built in (a developer build; an installed copy never reads
// the checkout it came from). A folder counts when it holds tools.json.
ContentPlace FindContentDir();
// FindContentDir().Dir: what the tests and benchmarks, all run from the build tree, read.
std::string DefaultContentDir();

// The data the running game was set up from (set once at start-up).
const GameData& Loaded();
bool HasLoaded();
void SetLoaded(GameData data);

// The rug profiles a rug may name, and which stain lists each carries.
const std::vector<std::string>& ProfileNames();
std::vector<std::string> StainListsOf(const std::string& profile);
// The stain lists the profile's rule measures a tool over: these must hold a patch.
std::vector<std::string> StainListsUsedBy(const std::string& profile);
// The gameplay tutorial walks through exactly this list.
const std::vector<TType>& TutorialRequiredTools();

}  // namespace content
