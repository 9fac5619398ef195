/*
 * Fills the player object field by field from the loaded data: first the GameHandler with its
 * tools, rug templates, houses and balances, then the LevelControll with the level curve. The
 * templates are built as children of the same object.
 */
#include "content/PlayerState.h"

#include "content/GameData.h"
#include "content/RugTemplates.h"
#include "engine/core/World.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"

namespace content {

void AddPlayerState(const GameData& data) {
  rw::CreateObject("GameHandler", nullptr, [&](rw::SceneObject& o) {
    // Added first so its reset rule runs before the level reads the store.
    auto* g = o.AddComponent<GameHandler>();
    g->CleaningTool = data.Tools;
    // List order is kept, so Rugs[2] is the object "Rug2" made from the third record; choosing a
    // rug by position relies on that.
    for (size_t j = 0; j < data.Rugs.size(); ++j)
      g->Rugs.emplace_back(BuildRugTemplate(data.Rugs[j], &o, "Rug" + std::to_string(j)));
    g->TutorialRug.Reset(BuildRugTemplate(data.TutorialRug, &o, "TutorialRug"));
    // An unknown profile name gives a null template, which has no surface to look up.
    if (g->TutorialRug) g->TutorialCarpet.Reset(g->TutorialRug->Object().GetComponent<CarpetHandler>());
    g->HousesCleaned.assign(data.Houses.size(), 0);
    g->TasksToolsList = data.Start.TasksToolsList;
    g->ResetData = data.Start.ResetData;
    g->Coins = data.Start.Coins;
    g->Gems = data.Start.Gems;
    g->WaterCapacity = data.Start.WaterCapacity;
    g->AvailableWaterCapacity = data.Start.AvailableWaterCapacity;
    g->CoinPrefab = data.Start.CoinPrefab;

    auto* level = o.AddComponent<LevelControll>();
    level->baseEXP = data.Start.baseEXP;
    level->multiplier = data.Start.multiplier;
    level->maxLevel = data.Start.maxLevel;
  });
}

}  // namespace content
