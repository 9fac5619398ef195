#pragma once
// A small game for the player-state tests: a World at 1/60 s, an in-memory preference
// store that outlives the World (so a test can "restart" the game on the same store),
// and set-up data with a few tools, rugs and houses, placed the way the game does it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerSeams.h"
#include "tests/support/FrameDriver.h"

namespace playertest {

inline ToolClen Tool(int id, const char* name, TType kind, BaseToolType family, int unlocked, float owned) {
  ToolClen t;
  t.ToolID = id;
  t.ToolName = name;
  t.ToolType = kind;
  t._baseToolType = family;
  t.ToolUnlocked = unlocked;
  t.OwnedAmount = owned;
  t.MinRequiredAmount = 1;
  t.ToolThreshold = 1;
  t.ToolPrice = 100;
  t.reusablityCount = 3;
  return t;
}

inline content::RugData Rug(const char* profile, const char* name, std::vector<TType> required) {
  content::RugData r;
  r.Profile = profile;
  r.CarpetName = name;
  r.ALLToolRequiredToCleanCarpet = required;
  r.ThisCarpetHints.assign(required.size(), "hint");
  r.coins = 100;
  return r;
}

inline content::GameData SmallGame() {
  content::GameData d;
  d.Tools = {Tool(0, "Water Pipe", TType::WaterPipe, BaseToolType::Water, 1, 1),
             Tool(1, "White Soap", TType::WhiteSoap, BaseToolType::Soap, 1, 200),
             Tool(2, "Scrub Brush", TType::Brush, BaseToolType::Brush, 0, 0)};
  d.Rugs = {Rug("MountainCabin", "Cabin", {TType::Brush, TType::WaterPipe}),
            Rug("LocalPubScript", "Pub", {TType::WhiteSoap, TType::Brush})};
  d.TutorialRug = Rug("TutorialRugScript", "Welcome Mat", {TType::Brush});
  d.Houses = {{"A", 0, 0}, {"B", 1, 2}};
  d.Start.ResetData = 5;
  d.Start.Coins = 100;
  d.Start.Gems = 7;
  d.Start.WaterCapacity = 10;
  d.Start.AvailableWaterCapacity = 10;
  d.Start.TasksToolsList = {TType::Brush};
  return d;
}

class PlayerTest : public ::testing::Test, protected rwtest::FrameDriver<PlayerTest, false> {
  friend FrameDriver;

 protected:
  void SetUp() override {
    rw::Prefs::SetStore(&Store);
    PlayerSeams::Clear();
  }
  void TearDown() override {
    World.reset();
    PlayerSeams::Clear();
    rw::Prefs::SetStore(nullptr);
  }
  // A fresh run of the game on the same store: a new World whose first scene holds the
  // player state. Returns the instance.
  GameHandler* StartGame(const content::GameData& data) {
    World.reset();
    World = std::make_unique<rw::World>();
    Data = data;
    World->RegisterScene(0, "MainMenu", [this] { content::AddPlayerState(*Data); });
    World->RegisterScene(1, "Cleaning", [] {});
    World->LoadSceneNow(0);
    return GameHandler::instance.Get();
  }
  // What quitting the app does: the quit hooks, then the flush.
  void Quit() {
    World->SendApplicationQuit();
    Store.Flush();
  }

  rw::PrefStore Store;  // in memory
  std::unique_ptr<rw::World> World;
  std::optional<content::GameData> Data;
};

}  // namespace playertest
