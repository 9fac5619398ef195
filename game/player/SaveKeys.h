#pragma once
// The save format: every key the game keeps in the preference store, with its type and
// the value a read returns when the key is missing. Each key has one type for good (a key
// written as one type and read as another reads as the default), so code reads and writes
// keys through these typed names instead of spelling strings.
//
// Indexed keys are the prefix followed by a list position in decimal from 0, no leading
// zeros ("ToolUnlocked" and 12 give ToolUnlocked12). The order of the catalogue, the rug
// list and the house list is therefore part of the format.
// Keys whose default is "the current value" take that value at the call.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace SaveKeys {

enum class KeyType { Int, Float, String };

struct IntKey {
  const char* Name;
  int32_t Default;
  int32_t Read() const { return rw::Prefs::GetInt(Name, Default); }
  int32_t Read(int32_t current) const { return rw::Prefs::GetInt(Name, current); }
  void Write(int32_t v) const { rw::Prefs::SetInt(Name, v); }
};
struct FloatKey {
  const char* Name;
  float Default;
  float Read() const { return rw::Prefs::GetFloat(Name, Default); }
  float Read(float current) const { return rw::Prefs::GetFloat(Name, current); }
  void Write(float v) const { rw::Prefs::SetFloat(Name, v); }
};
struct StringKey {
  const char* Name;
  const char* Default;
  std::string Read() const { return rw::Prefs::GetString(Name, Default); }
  std::string Read(const std::string& fallback) const { return rw::Prefs::GetString(Name, fallback); }
  void Write(const std::string& v) const { rw::Prefs::SetString(Name, v); }
};
// Prefix + position.
struct IndexedIntKey {
  const char* Prefix;
  int32_t Default;
  std::string At(size_t i) const { return Prefix + std::to_string(i); }
  int32_t Read(size_t i) const { return rw::Prefs::GetInt(At(i), Default); }
  int32_t Read(size_t i, int32_t current) const { return rw::Prefs::GetInt(At(i), current); }
  void Write(size_t i, int32_t v) const { rw::Prefs::SetInt(At(i), v); }
};
struct IndexedFloatKey {
  const char* Prefix;
  float Default;
  std::string At(size_t i) const { return Prefix + std::to_string(i); }
  float Read(size_t i, float current) const { return rw::Prefs::GetFloat(At(i), current); }
  void Write(size_t i, float v) const { rw::Prefs::SetFloat(At(i), v); }
};

// Player state and catalogue.
inline constexpr IndexedIntKey ResetData{"ResetData", 0};                  // + save-format version
inline constexpr IntKey Jems{"Jems", 0};                                   // default: the current gem balance
inline constexpr IndexedFloatKey ToolsOwnedAmount{"ToolsOwnedAmount", 0};  // default: the record's value
inline constexpr IndexedIntKey ToolUnlocked{"ToolUnlocked", 0};            // default: the record's value
inline constexpr IndexedIntKey RugsCleaned{"RugsCleaned", 0};
inline constexpr IndexedIntKey RugsCleanScore{"RugsCleanScore", 0};
inline constexpr IndexedIntKey carpetCompletelyCleaned{"carpetCompletelyCleaned", 0};
inline constexpr IndexedIntKey HousesCleaned{"HousesCleaned", 0};
inline constexpr FloatKey WaterRemaining{"WaterRemaining", 0};  // default: the water left now
inline constexpr IntKey WaterCapacity{"WaterCapacity", 0};      // default: the tank size now
inline constexpr FloatKey TotalScore{"TotalScore", 0};
inline constexpr IntKey Id{"Id", 0};
inline constexpr IntKey SignUp{"SignUp", 0};
// Ours: the coin balance as last known on this device (a backend answer replaces it).
inline constexpr IntKey LocalCoins{"LocalCoins", 0};  // default: the set-up balance

// Levels.
inline constexpr IntKey Level{"Level", 0};
inline constexpr FloatKey XPPoints{"XPPoints", 0};

// Tasks.
inline constexpr StringKey LastSavedDate{"LastSavedDate", ""};
inline constexpr StringKey LastSavedWeek{"LastSavedWeek", ""};
inline constexpr IntKey DailyHouseVisit{"DailyHouseVisit", 0};
inline constexpr IntKey DailyCustomerServer{"DailyCustomerServer", 0};
inline constexpr IntKey DailyToolUse{"DailyToolUse", 0};
inline constexpr IntKey DailyToolUseComplete{"DailyToolUseComplete", 0};
inline constexpr IntKey DailyWatchVideo{"DailyWatchVideo", 0};
inline constexpr IntKey WeeklyHouseVisit{"WeeklyHouseVisit", 0};
inline constexpr IntKey WeeklyCustomerServer{"WeeklyCustomerServer", 0};
inline constexpr IntKey WeeklyToolUse{"WeeklyToolUse", 0};
inline constexpr IntKey WeeklyToolUseComplete{"WeeklyToolUseComplete", 0};
inline constexpr IntKey WeeklyWatchVideo{"WeeklyWatchVideo", 0};
inline constexpr IntKey AchievementsHouseVisit{"AchievementsHouseVisit", 0};
inline constexpr IntKey AchievementsCustomerServer{"AchievementsCustomerServer", 0};
inline constexpr IntKey houseIncrementNum{"houseIncrementNum", 5};
inline constexpr IntKey houseCustomerServer{"houseCustomerServer", 10};
inline constexpr IndexedIntKey Daily{"Daily", 0};                // task number 0 to 3
inline constexpr IndexedIntKey Weekly{"Weekly", 0};              // task number 0 to 3
inline constexpr IndexedIntKey Achievements{"Achievements", 0};  // number 0, 1

// Currency rewards.
inline constexpr IntKey DailyFreeCoinReward{"DailyFreeCoinReward", 0};
inline constexpr IntKey DailyVideoCoinReward{"DailyVideoCoinReward", 0};
inline constexpr IntKey DailyFreeGemReward{"DailyFreeGemReward", 0};
inline constexpr IntKey DailyVideoGemReward{"DailyVideoGemReward", 0};
inline constexpr IntKey CoinRewardCheck{"CoinRewardCheck", 0};
inline constexpr IntKey GemRewardCheck{"GemRewardCheck", 0};
inline constexpr IndexedIntKey LevelReward{"LevelReward", 0};  // + level

// Player identity and online. "PlayerName" reads as "Name" on the hub and "DefaultName"
// in the profile panel: those screens pass their own fallback.
inline constexpr StringKey Username{"Username", ""};
inline constexpr StringKey PlayerName{"PlayerName", ""};
inline constexpr FloatKey score{"score", 0};
inline constexpr IntKey LeaderbaordFirstDispaly{"LeaderbaordFirstDispaly", 0};
// The backend's answer to a sign-up: the secret that proves later changes are the
// player's own. Never logged or shown.
inline constexpr StringKey AuthToken{"AuthToken", ""};
// The coin balance the backend last confirmed, so coins earned while it was out of reach
// are added to whatever it holds when it answers again (ServerCoinsKnown 0: never).
inline constexpr IntKey ServerCoins{"ServerCoins", 0};
inline constexpr IntKey ServerCoinsKnown{"ServerCoinsKnown", 0};
// Uploads that did not get through, retried with the newest value (Pending 0: none).
inline constexpr IntKey OutboxCoinsPending{"OutboxCoinsPending", 0};
inline constexpr IntKey OutboxScorePending{"OutboxScorePending", 0};
inline constexpr IntKey OutboxNotifyOff{"OutboxNotifyOff", 0};
// The balance of a coin upload whose answer never came (the game ended, the line dropped):
// if the server holds exactly this, the upload arrived. -1: none.
inline constexpr IntKey CoinsUnconfirmed{"CoinsUnconfirmed", -1};

// Settings and audio.
inline constexpr FloatKey SoundsVolume{"SoundsVolume", 1};
inline constexpr FloatKey MusicVolume{"MusicVolume", 1};
inline constexpr FloatKey ToolsVolume{"ToolsVolume", 1};
inline constexpr FloatKey UIAudioSourceVolume{"UIAudioSourceVolume", 1};
inline constexpr FloatKey SFXAudioSourceVolume{"SFXAudioSourceVolume", 1};
inline constexpr IntKey BGAudioSourceMute{"BGAudioSourceMute", 0};
inline constexpr IntKey UIAudioSourceMute{"UIAudioSourceMute", 0};
inline constexpr IntKey SFXAudioSourceMute{"SFXAudioSourceMute", 0};
inline constexpr FloatKey CameraSenstivity{"CameraSenstivity", 100};
inline constexpr IntKey CameraMovementEnabled{"CameraMovementEnabled", 1};

// The whole table, for checks and tools: name (or prefix), type, indexed or not.
struct KeyInfo {
  const char* Name;
  KeyType Type;
  bool Indexed;
};
const std::vector<KeyInfo>& Table();
// The table entry a stored key belongs to (exact name, or prefix + decimal position);
// null for a key the game does not know.
const KeyInfo* Lookup(const std::string& key);

}  // namespace SaveKeys
