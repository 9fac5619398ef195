#pragma once
// A small game for the session-end tests: an in-memory preference store, a World at a
// fixed frame time with the shop scene (the player state) and the real cleaning scene
// (session driver, screen canvas, end panel), and set-up data with a few tools and two
// rugs. A test starts a session on a rug, records tool uses the way finished tools do,
// ends the session and reads what the end wrote. No renderer: the picture routine runs
// without pictures, everything else as in the game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "content/Scenes.h"
#include "content/cleaning/CleaningScene.h"
#include "content/cleaning/ToolTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include <set>

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerSeams.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/end/EndPicture.h"
#include "game/session/end/SessionEnd.h"

namespace endtest {

inline ToolClen Tool(int id, const char* name, TType kind, BaseToolType family, int unlocked, float owned,
                     float minimum = 1) {
  ToolClen t;
  t.ToolID = id;
  t.ToolName = name;
  t.ToolType = kind;
  t._baseToolType = family;
  t.ToolUnlocked = unlocked;
  t.OwnedAmount = owned;
  t.MinRequiredAmount = minimum;
  t.ToolThreshold = 1;
  t.ToolPrefab = "Tools/Brush";
  return t;
}

// Catalogue positions of the small game's tools.
enum ToolAt { WaterPipe = 0, WhiteSoap = 1, Brush = 2, Wiper = 3, MudSpray = 4 };

inline content::RugData Rug(const char* profile, const char* name, std::vector<TType> required, int coins, int expCity,
                            int expCustomers) {
  content::RugData r;
  r.Profile = profile;
  r.CarpetName = name;
  r.ALLToolRequiredToCleanCarpet = std::move(required);
  r.ThisCarpetHints.assign(r.ALLToolRequiredToCleanCarpet.size(), "hint");
  r.coins = coins;
  r.ExpGainedFromCity = expCity;
  r.ExpGainedFromCustomers = expCustomers;
  return r;
}

inline content::GameData SmallGame() {
  content::GameData d;
  d.Tools = {Tool(0, "Water Pipe", TType::WaterPipe, BaseToolType::Water, 1, 1),
             Tool(1, "White Soap", TType::WhiteSoap, BaseToolType::Soap, 1, 30, 10),
             Tool(2, "Scrub Brush", TType::Brush, BaseToolType::Brush, 1, 1),
             Tool(3, "Wiper", TType::Wiper, BaseToolType::Wiper, 1, 1),
             Tool(4, "Mud Stain Removal", TType::MudStainRemoval, BaseToolType::Soap, 1, 3)};
  d.Rugs = {
      Rug("MountainCabin", "Cabin", {TType::Brush, TType::WaterPipe, TType::Wiper, TType::WhiteSoap}, 200, 60, 40),
      Rug("LocalPubScript", "Pub", {TType::WhiteSoap, TType::Brush}, 100, 50, 30)};
  d.TutorialRug = Rug("TutorialRugScript", "Welcome Mat", {TType::Brush}, 50, 10, 10);
  d.Houses = {{"A", 0, 0}, {"B", 1, 2}};
  d.Start.ResetData = 1;
  d.Start.Coins = 500;
  d.Start.Gems = 5;
  d.Start.WaterCapacity = 100;
  d.Start.AvailableWaterCapacity = 100;
  d.Start.TasksToolsList = {TType::Brush, TType::WaterPipe, TType::Wiper};
  d.Start.CoinPrefab = "Coin";
  return d;
}

class EndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rw::Prefs::SetStore(&Store);
    PlayerSeams::Clear();
    SessionSeams::Clear();
    Data = SmallGame();
  }
  void TearDown() override {
    World.reset();
    PlayerSeams::Clear();
    SessionSeams::Clear();
    rw::Prefs::SetStore(nullptr);
  }

  // The game up to a running session (the first start of a save format clears the store,
  // so tests write saved counters after it) on rug `rug` (or the tutorial rug), its first frame done.
  void StartSession(int rug, bool city = false, bool tutorial = false) {
    World.reset();
    // Each session starts from the set-up's player: the progress an earlier session of the
    // same test flushed (coins, rugs, level) is forgotten; the task counters stay.
    std::vector<std::string> progress;
    static const std::set<std::string> Keys = {"LocalCoins", "Jems", "WaterRemaining", "WaterCapacity",
                                               "TotalScore", "Id", "Level", "XPPoints"};
    for (const auto& [key, value] : Store.All()) {
      bool indexed = false;
      for (const char* prefix : {"HousesCleaned", "ToolsOwnedAmount", "ToolUnlocked", "RugsClean", "carpetCompletely"})
        indexed = indexed || key.rfind(prefix, 0) == 0;
      if (indexed || Keys.count(key)) progress.push_back(key);
    }
    for (const std::string& key : progress) Store.DeleteKey(key);
    World = std::make_unique<rw::World>();
    content::NameLayers();
    content::RegisterToolTemplates(*World);
    World->RegisterScene(0, "MainMenu", [this] { content::AddPlayerState(*Data); });
    World->RegisterScene(1, "Cleaning", [] { content::BuildCleaningScene(); });
    World->LoadSceneNow(0);
    Player = GameHandler::instance.Get();
    ASSERT_TRUE(Player);
    Player->CarpetToinst = rug;
    Player->CitySelected = city;
    Player->Tutorial = tutorial;
    World->LoadSceneNow(1);
    Frames(1);
    Session = GameManager::instance.Get();
    End = SessionEnd::instance.Get();
    ASSERT_TRUE(Session && End && CarpetHandler::instance);
  }

  void Frames(int n = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) World->Tick(dt);
  }
  void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

  ToolClen& Record(int at) { return Player->CleaningTool[static_cast<size_t>(at)]; }
  // A tool use recorded the way a tool reaching its mark does it: the kind is listed and
  // struck from the required list, the catalogue record is kept.
  void Used(int at) {
    ToolClen& t = Record(at);
    CarpetHandler::instance->TotalToolUsedInSession.push_back(t.ToolType);
    CarpetHandler::instance->ToolUsedInSession.push_back(&t);
    Session->StrikeRequired(t.ToolType);
  }
  // Ends the session as the tutorial's last objective does (no squeegee check) and waits
  // until the results are written.
  void EndSession() {
    Session->TutorialEndButton();
    Seconds(SessionEnd::CameraSettleSeconds + 0.1f);
  }
  // Collects, waits for the coin flight and the scene change.
  void CollectAndLeave() {
    End->EndGame();
    Seconds(2.5f);
  }
  CarpetToolLayerHandlers& SavedRug(int j) { return *Player->Rugs[static_cast<size_t>(j)]; }
  std::string Shown(const rw::Handle<rw::Text>& label) const { return label ? label->text : "<none>"; }

  rw::PrefStore Store;  // in memory
  std::unique_ptr<rw::World> World;
  std::optional<content::GameData> Data;
  GameHandler* Player = nullptr;
  GameManager* Session = nullptr;
  SessionEnd* End = nullptr;
};

}  // namespace endtest
