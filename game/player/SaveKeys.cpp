/*
 * Describes the saved keys as data, so that a raw key string can be traced back to its type and to
 * whether it carries a position. Table holds one row per key or prefix, and Lookup scans it from
 * the top on each call. An exact name wins at once, while prefix matches are collected and the
 * longest is returned.
 */
#include "game/player/SaveKeys.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace SaveKeys {

// Built on the first call and kept until the program ends, so the pointers Lookup returns into it
// stay valid. The rows are written out by hand: a key added or retyped in the header must be
// changed here as well, or Lookup will miss it or report the wrong type.
const std::vector<KeyInfo>& Table() {
  using K = KeyType;
  static const std::vector<KeyInfo> table = {
      {"ResetData", K::Int, true},
      {"Jems", K::Int, false},
      {"ToolsOwnedAmount", K::Float, true},
      {"ToolUnlocked", K::Int, true},
      {"RugsCleaned", K::Int, true},
      {"RugsCleanScore", K::Int, true},
      {"carpetCompletelyCleaned", K::Int, true},
      {"HousesCleaned", K::Int, true},
      {"WaterRemaining", K::Float, false},
      {"WaterCapacity", K::Int, false},
      {"TotalScore", K::Float, false},
      {"Id", K::Int, false},
      {"SignUp", K::Int, false},
      {"LocalCoins", K::Int, false},
      {"Level", K::Int, false},
      {"XPPoints", K::Float, false},
      {"LastSavedDate", K::String, false},
      {"LastSavedWeek", K::String, false},
      {"DailyHouseVisit", K::Int, false},
      {"DailyCustomerServer", K::Int, false},
      {"DailyToolUse", K::Int, false},
      {"DailyToolUseComplete", K::Int, false},
      {"DailyWatchVideo", K::Int, false},
      {"WeeklyHouseVisit", K::Int, false},
      {"WeeklyCustomerServer", K::Int, false},
      {"WeeklyToolUse", K::Int, false},
      {"WeeklyToolUseComplete", K::Int, false},
      {"WeeklyWatchVideo", K::Int, false},
      {"AchievementsHouseVisit", K::Int, false},
      {"AchievementsCustomerServer", K::Int, false},
      {"houseIncrementNum", K::Int, false},
      {"houseCustomerServer", K::Int, false},
      {"Daily", K::Int, true},
      {"Weekly", K::Int, true},
      {"Achievements", K::Int, true},
      {"DailyFreeCoinReward", K::Int, false},
      {"DailyVideoCoinReward", K::Int, false},
      {"DailyFreeGemReward", K::Int, false},
      {"DailyVideoGemReward", K::Int, false},
      {"CoinRewardCheck", K::Int, false},
      {"GemRewardCheck", K::Int, false},
      {"LevelReward", K::Int, true},
      {"Username", K::String, false},
      {"PlayerName", K::String, false},
      {"score", K::Float, false},
      {"LeaderbaordFirstDispaly", K::Int, false},
      {"AuthToken", K::String, false},
      {"ServerCoins", K::Int, false},
      {"ServerCoinsKnown", K::Int, false},
      {"OutboxCoinsPending", K::Int, false},
      {"OutboxScorePending", K::Int, false},
      {"OutboxNotifyOff", K::Int, false},
      {"CoinsUnconfirmed", K::Int, false},
      {"SoundsVolume", K::Float, false},
      {"MusicVolume", K::Float, false},
      {"ToolsVolume", K::Float, false},
      {"UIAudioSourceVolume", K::Float, false},
      {"SFXAudioSourceVolume", K::Float, false},
      {"BGAudioSourceMute", K::Int, false},
      {"UIAudioSourceMute", K::Int, false},
      {"SFXAudioSourceMute", K::Int, false},
      {"CameraSenstivity", K::Float, false},
      {"CameraMovementEnabled", K::Int, false},
  };
  return table;
}

const KeyInfo* Lookup(const std::string& key) {
  // Prefix matches wait here because a later row may fit better. Length decides only if one prefix
  // equals another plus digits, which no current pair does; it keeps the result independent of row
  // order.
  const KeyInfo* best = nullptr;
  for (const KeyInfo& k : Table()) {
    size_t n = std::strlen(k.Name);
    if (!k.Indexed) {
      if (key == k.Name) return &k;
      continue;
    }
    // Requires at least one character after the prefix, so a bare "ToolUnlocked" is not a key.
    // This also matters below, where all_of would call an empty string decimal.
    if (key.size() <= n || key.compare(0, n, k.Name) != 0) continue;
    // Only the form of the position is checked, not its range: "Daily99" still resolves to Daily.
    std::string digits = key.substr(n);
    bool decimal =
        std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // Accepts just the spelling std::to_string produces in At(): "ToolUnlocked0" and
    // "ToolUnlocked12" match, "ToolUnlocked012" does not.
    if (!decimal || (digits.size() > 1 && digits[0] == '0')) continue;
    // "Daily" must not swallow "DailyHouseVisit": the digits rule above already keeps it out.
    if (!best || std::strlen(best->Name) < n) best = &k;
  }
  return best;
}

}  // namespace SaveKeys
