#include "game/player/GameHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerDebug.h"
#include "game/player/PlayerSeams.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"

namespace Prefs = rw::Prefs;
using rw::Log::Info;

namespace {
std::string Key(const char* prefix, size_t position) { return prefix + std::to_string(position); }
}  // namespace

void GameHandler::Awake() {
  if (!rw::KeepFirstInstance(instance, this, true)) return;
  ApplyResetRule();
  LoadToolsData();
  PlayerDebug::Register();
}

void GameHandler::ApplyResetRule() {
  // A build with a new save-format number wipes every saved value once, on its first start.
  const std::string key = ResetKey(ResetData);
  if (Prefs::GetInt(key, 0) == 0) {
    Prefs::DeleteAll();
    Prefs::SetInt(key, 1);
    Info("player: save format {} is new here; saved data was cleared ({} := 1)", ResetData, key);
  }
}

void GameHandler::LoadToolsData() {
  Gems = Prefs::GetInt("Jems", Gems);
  Coins = Prefs::GetInt(LocalCoinsKey, Coins);
  for (size_t k = 0; k < CleaningTool.size(); ++k) {
    ToolClen& tool = CleaningTool[k];
    tool.OwnedAmount = Prefs::GetFloat(Key("ToolsOwnedAmount", k), tool.OwnedAmount);
    tool.ToolUnlocked = Prefs::GetInt(Key("ToolUnlocked", k), tool.ToolUnlocked);
  }
  for (size_t j = 0; j < Rugs.size(); ++j) {
    CarpetToolLayerHandlers* rug = Rugs[j].Get();
    if (!rug) {
      rw::Log::Error("player: rug {} of the rug list is missing; its saved results stay in the store", j);
      continue;
    }
    rug->carpetCleaned = Prefs::GetInt(Key("RugsCleaned", j), 0);
    rug->ScoreGot = Prefs::GetInt(Key("RugsCleanScore", j), 0);
    rug->carpetCompletelyCleaned = Prefs::GetInt(Key("carpetCompletelyCleaned", j), 0);
  }
  for (size_t i = 0; i < HousesCleaned.size(); ++i) HousesCleaned[i] = Prefs::GetInt(Key("HousesCleaned", i), 0);
}

void GameHandler::Start() {
  if (Prefs::GetInt("SignUp", 0) == 0) {
    if (PlayerSeams::ShowSignUpPanel)
      PlayerSeams::ShowSignUpPanel();
    else
      Info("player: not signed up, and this build has no sign-up panel yet; skipped");
  }
  AvailableWaterCapacity = Prefs::GetFloat("WaterRemaining", AvailableWaterCapacity);
  WaterCapacity = Prefs::GetInt("WaterCapacity", WaterCapacity);
  SoundsVolume = Prefs::GetFloat("SoundsVolume", 1.0f);
  MusicVolume = Prefs::GetFloat("MusicVolume", 1.0f);
  if (PlayerSeams::SetChannelVolumes) PlayerSeams::SetChannelVolumes(SoundsVolume, MusicVolume);
  playerScore = Prefs::GetFloat("TotalScore", 0.0f);
  PlayerId = Prefs::GetInt("Id", 0);
  PlayerLevelChecker = LevelControll::instance ? LevelControll::instance->Level : 0;
  CheckForNextDay();
  CheckForNextWeek();
  SetAchievements();
  if (PlayerSeams::RequestRankRecord)
    PlayerSeams::RequestRankRecord(*this);
  else
    Info("player: no backend in this build; the rank record was not requested and coins stay local ({})", Coins);
}

void GameHandler::SaveGameData() {
  Prefs::SetFloat("WaterRemaining", AvailableWaterCapacity);
  Prefs::SetInt("WaterCapacity", WaterCapacity);
  Prefs::SetInt("Jems", Gems);
  Prefs::SetFloat("TotalScore", playerScore);
  Prefs::SetInt("Id", PlayerId);
  Prefs::SetInt(LocalCoinsKey, Coins);
  for (size_t i = 0; i < HousesCleaned.size(); ++i) Prefs::SetInt(Key("HousesCleaned", i), HousesCleaned[i]);
}

void GameHandler::SaveToolsData() {
  for (size_t k = 0; k < CleaningTool.size(); ++k) {
    Prefs::SetFloat(Key("ToolsOwnedAmount", k), CleaningTool[k].OwnedAmount);
    Prefs::SetInt(Key("ToolUnlocked", k), CleaningTool[k].ToolUnlocked);
  }
  for (size_t j = 0; j < Rugs.size(); ++j) {
    const CarpetToolLayerHandlers* rug = Rugs[j].Get();
    if (!rug) continue;  // its keys keep what they held
    Prefs::SetInt(Key("RugsCleaned", j), rug->carpetCleaned);
    Prefs::SetInt(Key("carpetCompletelyCleaned", j), rug->carpetCompletelyCleaned);
    Prefs::SetInt(Key("RugsCleanScore", j), rug->ScoreGot);
  }
}

void GameHandler::SaveOnLeaving() {
  if (instance.Get() != this) return;
  if (DontSavedata) {
    Info("player: saved data was deleted; nothing is saved on leaving");
    return;
  }
  SaveGameData();
  SaveToolsData();
  UpdatePlayerCoins();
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

void GameHandler::SpawnRug(bool tutorial) {
  CarpetToolLayerHandlers* source = nullptr;
  if (tutorial) {
    source = TutorialRug.Get();
    if (!source) rw::Log::Error("player: SpawnRug: there is no tutorial rug; no rug was made");
  } else if (CarpetToinst < 0 || static_cast<size_t>(CarpetToinst) >= Rugs.size()) {
    rw::Log::Error("player: SpawnRug: rug position {} is outside the rug list (0 to {}); no rug was made",
                   CarpetToinst, static_cast<int>(Rugs.size()) - 1);
  } else {
    source = Rugs[static_cast<size_t>(CarpetToinst)].Get();
    if (!source) rw::Log::Error("player: SpawnRug: rug {} is missing; no rug was made", CarpetToinst);
  }
  CurrentRugs.Reset();
  if (!source) return;
  // Templates are kept inactive under the player state; the copy belongs to the scene.
  rw::SceneObject* copy = rw::Instantiate(source->Object());
  copy->SetActive(true);
  CurrentRugs.Reset(copy->GetComponent<CarpetToolLayerHandlers>());
}

void GameHandler::TempFCarpetInsFun() { rw::World::Current().LoadScene(1); }

void GameHandler::CheckForNextDay() {
  if (PlayerSeams::CheckForNextDay)
    PlayerSeams::CheckForNextDay(*this);
  else
    Info("player: no task book in this build; the day check was skipped");
}

void GameHandler::CheckForNextWeek() {
  if (PlayerSeams::CheckForNextWeek)
    PlayerSeams::CheckForNextWeek(*this);
  else
    Info("player: no task book in this build; the week check was skipped");
}

void GameHandler::SetAchievements() {
  if (PlayerSeams::SetAchievements)
    PlayerSeams::SetAchievements(*this);
  else
    Info("player: no task book in this build; achievements were not set");
}

void GameHandler::UpdatePlayerCoins() {
  if (PlayerSeams::UploadCoins)
    PlayerSeams::UploadCoins(*this);
  else
    Info("player: no backend in this build; {} coins are kept on this device only", Coins);
}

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
