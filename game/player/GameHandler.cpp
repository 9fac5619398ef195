/*
 * Holds the player's state in memory and moves it between these fields and the preference store.
 * Awake settles which instance stays, applies the reset rule and loads balances, tools, rugs and
 * houses; Start then loads the tank, volumes, score and id and runs the task checks. SaveOnLeaving
 * and SaveProgressNow are the guarded ways back to the store, and both write nothing while
 * DontSavedata is set. The remaining methods make the session's rug, look up tools and run coin
 * animations as routines on this component.
 */
#include "game/player/GameHandler.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UISystem.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerDebug.h"
#include "game/player/PlayerSeams.h"
#include "game/player/SaveKeys.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/end/CoinFlight.h"
#include "engine/ui/Text.h"

namespace Prefs = rw::Prefs;
namespace Keys = SaveKeys;
using rw::Log::Info;

namespace {
// A stored float that is not finite (a damaged or edited store) would poison every sum it
// enters; the value the game had before the read is kept instead.
float Finite(float stored, float fallback, const std::string& key) {
  // NaN and both infinities fail this test: a stored NaN with a fallback of 40 gives 40. Finite
  // numbers pass unchanged, negative ones too.
  if (std::isfinite(stored)) return stored;
  rw::Log::Error("player: the saved {} is {}, not a usable number; {} is kept", key, stored, fallback);
  return fallback;
}
}  // namespace

void GameHandler::Awake() {
  // A later copy leaves here, before it can wipe or read the store.
  if (!rw::KeepFirstInstance(instance, this, true)) return;
  // The reset must come before the load; otherwise the old values would already be in memory and
  // the next save would write them back.
  ApplyResetRule();
  LoadToolsData();
  PlayerDebug::Register();
}

void GameHandler::ApplyResetRule() {
  // A build with a new save-format number wipes every saved value once, on its first start.
  const std::string key = ResetKey(ResetData);
  // With ResetData at 3 the marker is "ResetData3". DeleteAll removes the markers of other
  // versions too, so going back to an earlier number wipes the store again.
  if (Prefs::GetInt(key, 0) == 0) {
    size_t wiped = Prefs::Store().All().size();
    Prefs::DeleteAll();
    // The marker is written after the wipe, which would otherwise delete it and make every start
    // wipe again.
    Prefs::SetInt(key, 1);
    Info("player: save format {} is new here; {} saved values were cleared ({} := 1)", ResetData, wiped, key);
  }
}

// For balances and tools the field's present value is the default, so a key that was never saved
// leaves the value set up beforehand.
void GameHandler::LoadToolsData() {
  Gems = Keys::Jems.Read(Gems);
  Coins = Keys::LocalCoins.Read(Coins);
  for (size_t k = 0; k < CleaningTool.size(); ++k) {
    ToolClen& tool = CleaningTool[k];
    tool.OwnedAmount =
        Finite(Keys::ToolsOwnedAmount.Read(k, tool.OwnedAmount), tool.OwnedAmount, Keys::ToolsOwnedAmount.At(k));
    tool.ToolUnlocked = Keys::ToolUnlocked.Read(k, tool.ToolUnlocked);
  }
  // Saved results are tied to a rug's position in the list, not to its name, so reordering Rugs
  // would give them to other rugs. The same holds for CleaningTool and HousesCleaned. A missing
  // rug is skipped without shifting the positions after it.
  for (size_t j = 0; j < Rugs.size(); ++j) {
    CarpetToolLayerHandlers* rug = Rugs[j].Get();
    if (!rug) {
      rw::Log::Error("player: rug {} of the rug list is missing; its saved results stay in the store", j);
      continue;
    }
    rug->carpetCleaned = Keys::RugsCleaned.Read(j);
    rug->ScoreGot = Keys::RugsCleanScore.Read(j);
    rug->carpetCompletelyCleaned = Keys::carpetCompletelyCleaned.Read(j);
  }
  for (size_t i = 0; i < HousesCleaned.size(); ++i) HousesCleaned[i] = Keys::HousesCleaned.Read(i);
}

void GameHandler::Start() {
  if (Keys::SignUp.Read() == 0) {
    PlayerSeams::ShowSignUpPanel();
  }
  AvailableWaterCapacity =
      Finite(Keys::WaterRemaining.Read(AvailableWaterCapacity), AvailableWaterCapacity, Keys::WaterRemaining.Name);
  WaterCapacity = Keys::WaterCapacity.Read(WaterCapacity);
  SoundsVolume = Keys::SoundsVolume.Read();
  MusicVolume = Keys::MusicVolume.Read();
  PlayerSeams::SetChannelVolumes(SoundsVolume, MusicVolume);
  // Unlike the tank, a score that is not finite falls back to 0, not to the field's value.
  playerScore = Finite(Keys::TotalScore.Read(), 0.0f, Keys::TotalScore.Name);
  PlayerId = Keys::Id.Read();
  // Remembers the level as it stands at this point, or 0 when there is no LevelControll.
  PlayerLevelChecker = LevelControll::instance ? LevelControll::instance->Level : 0;
  // These checks and the calls below receive the whole object, so they belong after the loads
  // above.
  CheckForNextDay();
  CheckForNextWeek();
  SetAchievements();
  PlayerSeams::RequestRankRecord(*this);
}

// Neither this nor SaveToolsData looks at DontSavedata; the caller has to check it first, or
// deleted data would be written again.
void GameHandler::SaveGameData() {
  Keys::WaterRemaining.Write(AvailableWaterCapacity);
  Keys::WaterCapacity.Write(WaterCapacity);
  Keys::Jems.Write(Gems);
  Keys::TotalScore.Write(playerScore);
  Keys::Id.Write(PlayerId);
  Keys::LocalCoins.Write(Coins);
  for (size_t i = 0; i < HousesCleaned.size(); ++i) Keys::HousesCleaned.Write(i, HousesCleaned[i]);
}

void GameHandler::SaveToolsData() {
  for (size_t k = 0; k < CleaningTool.size(); ++k) {
    Keys::ToolsOwnedAmount.Write(k, CleaningTool[k].OwnedAmount);
    Keys::ToolUnlocked.Write(k, CleaningTool[k].ToolUnlocked);
  }
  for (size_t j = 0; j < Rugs.size(); ++j) {
    const CarpetToolLayerHandlers* rug = Rugs[j].Get();
    if (!rug) continue;  // its keys keep what they held
    Keys::RugsCleaned.Write(j, rug->carpetCleaned);
    Keys::carpetCompletelyCleaned.Write(j, rug->carpetCompletelyCleaned);
    Keys::RugsCleanScore.Write(j, rug->ScoreGot);
  }
}

void GameHandler::SaveOnLeaving() {
  // Only the instance that stayed may save: a surplus copy never loaded anything, and its defaults
  // would overwrite the player's values.
  if (instance.Get() != this) return;
  if (DontSavedata) {
    Info("player: saved data was deleted; nothing is saved on leaving");
    return;
  }
  SaveGameData();
  SaveToolsData();
  UpdatePlayerCoins();
}

// Differs from SaveOnLeaving in that it also saves the level's values and flushes the store, but
// does not upload the coins.
void GameHandler::SaveProgressNow() {
  if (DontSavedata) {
    Info("player: saved data was deleted; progress is not saved");
    return;
  }
  SaveGameData();
  SaveToolsData();
  if (LevelControll::instance) LevelControll::instance->SaveGameValues();
  Prefs::Save();
}

void GameHandler::OnApplicationQuit() { SaveOnLeaving(); }

void GameHandler::OnApplicationFocus(bool focused) {
  // Coming back loads nothing: what is in memory is newer than the store.
  if (!focused) SaveOnLeaving();
}

void GameHandler::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Rugs);
  map.Remap(CurrentRugs);
  map.Remap(TutorialCarpet);
  map.Remap(TutorialRug);
}

// Chooses a template, clears CurrentRugs, then copies the template. The parameter decides between
// tutorial and normal rug; the Tutorial field is not read here.
void GameHandler::SpawnRug(bool tutorial) {
  CarpetToolLayerHandlers* source = nullptr;
  if (tutorial) {
    source = TutorialRug.Get();
    if (!source) rw::Log::Error("player: SpawnRug: there is no tutorial rug; no rug was made");
  } else if (CarpetToinst < 0 || static_cast<size_t>(CarpetToinst) >= Rugs.size()) {
    // With five rugs, positions 0 to 4 are valid, while -1 and 5 end here. For an empty list every
    // position does.
    rw::Log::Error("player: SpawnRug: rug position {} is outside the rug list (0 to {}); no rug was made", CarpetToinst,
                   static_cast<int>(Rugs.size()) - 1);
  } else {
    source = Rugs[static_cast<size_t>(CarpetToinst)].Get();
    if (!source) rw::Log::Error("player: SpawnRug: rug {} is missing; no rug was made", CarpetToinst);
  }
  // Cleared before the source is tested, so after a failed spawn the handle is empty and does not
  // still point to the previous rug. The previous object itself is not destroyed here.
  CurrentRugs.Reset();
  if (!source) return;
  // Templates are kept inactive under the player state; the copy belongs to the scene.
  rw::SceneObject* copy = rw::Instantiate(source->Object());
  // The copy is switched on, not the template, which has to stay inactive for later copies.
  copy->SetActive(true);
  CurrentRugs.Reset(copy->GetComponent<CarpetToolLayerHandlers>());
}

void GameHandler::TempFCarpetInsFun() { rw::World::Current().LoadScene(1); }

void GameHandler::CheckForNextDay() {
  PlayerSeams::CheckForNextDay(*this);
}

void GameHandler::CheckForNextWeek() {
  PlayerSeams::CheckForNextWeek(*this);
}

void GameHandler::SetAchievements() {
  PlayerSeams::SetAchievements(*this);
}

void GameHandler::UpdatePlayerCoins() {
  PlayerSeams::UploadCoins(*this);
}

// The pointer leads into the CleaningTool vector, so it must not be kept across a change that adds
// or removes tools. If an id occurs twice, the first record wins.
ToolClen* GameHandler::FindTool(int32_t toolId) {
  for (ToolClen& t : CleaningTool)
    if (t.ToolID == toolId) return &t;
  return nullptr;
}

ToolClen* GameHandler::FindToolByName(const std::string& toolName) {
  for (ToolClen& t : CleaningTool)
    if (t.ToolName == toolName) return &t;
  return nullptr;
}

// The started test comes first, so without a running interface the answer is false and the pointer
// query is not made.
bool GameHandler::IsPointerOverUI() const { return rw::UI::IsStarted() && rw::UI::IsPointerOverUI(); }

void GameHandler::CollectCoins(rw::SceneObject* CointP1, rw::SceneObject* CointP2, int32_t CoinsGained,
                               rw::SceneObject* Canvas) {
  CoinFlight::Flight flight;
  flight.Template = CoinPrefab;
  flight.Coins = RewardCoinsFlying;
  flight.From.Reset(CointP1);
  flight.To.Reset(CointP2);
  flight.Canvas.Reset(Canvas);
  // The arrival callback holds a handle, so it does nothing if the player state is gone by then.
  rw::Handle<GameHandler> self(this);
  flight.OnArrived = [self, CoinsGained] {
    if (!self) return;
    // The balance changes on arrival, not at the call: with 500 coins and a gain of 50 it stays
    // 500 during the flight, then becomes 550 and is saved at once. The gain does not depend on
    // how many coins are seen flying.
    self->Coins += CoinsGained;
    self->SaveProgressNow();
  };
  StartRoutine(CoinFlight::Fly(std::move(flight)));
}

// Coins is left alone: the caller supplies the starting number and has to see to the real balance
// separately.
void GameHandler::AddCoins(rw::Text* display, int32_t startingCoins, int32_t addingCoins) {
  StartRoutine(CoinFlight::Count(rw::Handle<rw::Text>(display), startingCoins, addingCoins));
}
