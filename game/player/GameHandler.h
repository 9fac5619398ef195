#pragma once
// The player state: currencies, the tool catalogue with the player's stock, the rug jobs,
// the rug of the next session, the water tank, city progress and a few session flags.
// One instance lives from the first scene to the end of the run (a later copy destroys
// itself at creation). It loads its saved part when created and writes it back when the
// application quits or loses focus, unless a data deletion is pending.
//
// The coin balance is kept under the local key "LocalCoins" as well, so a player who never
// reaches a backend keeps their coins; a backend answer replaces it.
//
// Needs: the preference store (engine/prefs) and the World. Calls into later subsystems go
// through PlayerSeams. Coin animations and the interface guard belong to the session.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/player/SaveKeys.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"

class CarpetToolLayerHandlers;
class CarpetHandler;
namespace rw {
class Text;
}

class GameHandler : public rw::Component {
  RW_COMPONENT(GameHandler)

  inline static rw::Handle<GameHandler> instance;
  static constexpr const char* LastSavedDateKey = "LastSavedDate";
  static constexpr const char* LastSavedWeekKey = "LastSavedWeek";

  int32_t Coins = 0;
  int32_t Gems = 0;
  std::string PlayerName;
  int32_t PlayerId = 0;
  float playerScore = 0.0f;
  bool Notify = false;
  std::string Notification;
  int32_t Rank = 0;
  std::vector<ToolClen> CleaningTool;
  // Rug templates (inactive objects under this one); customers and houses use positions.
  std::vector<rw::Handle<CarpetToolLayerHandlers>> Rugs;
  rw::Handle<CarpetToolLayerHandlers> CurrentRugs;
  int32_t CarpetToinst = 0;
  int32_t WaterCapacity = 0;
  float AvailableWaterCapacity = 0.0f;
  bool canSelectTool = true;
  bool InvertCameraMov = false;
  std::vector<int32_t> HousesCleaned;
  bool CitySelected = false;
  std::vector<TType> TasksToolsList;
  int32_t ResetData = 0;
  bool Tutorial = false;
  int32_t PlayerLevelChecker = 0;
  rw::Handle<CarpetHandler> TutorialCarpet;
  rw::Handle<CarpetToolLayerHandlers> TutorialRug;
  std::string CoinPrefab;  // template name of the flying coin
  bool DontSavedata = false;

  // The channel volumes read at the first frame (the sound channels take them when they exist).
  float SoundsVolume = 1.0f;
  float MusicVolume = 1.0f;

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;
  void RemapReferences(const rw::CloneMap& map) override;

  void LoadToolsData();
  void SaveGameData();
  void SaveToolsData();
  // The save rule of quitting and focus loss.
  void SaveOnLeaving();
  // Writes the player's and the level's keys and flushes the store, at the moments that
  // change progress (a job's result and reward, a purchase, a claim, a level-up), so a
  // process killed right after keeps them. Nothing while a data deletion is pending.
  void SaveProgressNow();

  // Writes Coins and Gems as decimals into the labels' `text`; a null label is skipped.
  template <typename Label>
  void UpdateCoinsAndJems(Label* CoinsText, Label* JemsText) const {
    if (CoinsText) CoinsText->text = std::to_string(Coins);
    if (JemsText) JemsText->text = std::to_string(Gems);
  }

  // CurrentRugs := a new, active copy of the tutorial rug (Tutorial) or of Rugs[CarpetToinst].
  void SpawnRug(bool Tutorial);
  // Loads the cleaning scene.
  void TempFCarpetInsFun();

  // Task book checks; they run through PlayerSeams until the task book exists.
  void CheckForNextDay();
  void CheckForNextWeek();
  void SetAchievements();
  // Sends Coins to the backend (through PlayerSeams).
  void UpdatePlayerCoins();

  // The task and level-up rewards' coin flight: 20 coins of CoinPrefab from CointP1 to
  // CointP2 over Canvas; CoinsGained are added when the last has flown. AddCoins counts
  // the label `display` up by addingCoins over 1.2 s (display only).
  static constexpr int RewardCoinsFlying = 20;
  void CollectCoins(rw::SceneObject* CointP1, rw::SceneObject* CointP2, int32_t CoinsGained, rw::SceneObject* Canvas);
  void AddCoins(rw::Text* display, int32_t startingCoins, int32_t addingCoins);

  // The reset-rule key for a save-format version: "ResetData" + version.
  static std::string ResetKey(int32_t version) { return SaveKeys::ResetData.Prefix + std::to_string(version); }
  // The tools' interface guard: true when the pointer is over an interface element that
  // blocks tools (elements on the "Blockers" layer never do).
  bool IsPointerOverUI() const;

  // Finds a catalogue record by its ToolID or its exact ToolName; null when there is none.
  ToolClen* FindTool(int32_t toolId);
  ToolClen* FindToolByName(const std::string& toolName);

 private:
  void ApplyResetRule();
};
