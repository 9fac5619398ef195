#pragma once
// Where the player state calls into parts of the game that are not in this build yet:
// the sign-up panel, the backend's rank record and coin upload, the day and week checks
// of the tasks, and the sound channels. Each hook is empty until its subsystem sets it;
// while it is empty the player state logs that the step was skipped, so nothing looks
// as if it ran. Tests set them to watch the order of the start-up steps.

#include <functional>

class GameHandler;

namespace PlayerSeams {
// LoginPanel.ShowUI(): opened at the first frame when the player never signed up.
inline std::function<void()> ShowSignUpPanel;
// NetworkAPImanager.PlayerRankDisplay with no labels and getCoin true.
inline std::function<void(GameHandler&)> RequestRankRecord;
// NetworkAPImanager.UpdatePlayerCoins(): sends the coin balance.
inline std::function<void(GameHandler&)> UploadCoins;
// NetworkAPImanager.NewScore(): sends playerScore after a session.
inline std::function<void(GameHandler&)> UploadScore;
// The task book's CheckForNextDay / CheckForNextWeek / SetAchievements.
inline std::function<void(GameHandler&)> CheckForNextDay;
inline std::function<void(GameHandler&)> CheckForNextWeek;
inline std::function<void(GameHandler&)> SetAchievements;
// Volumes of the sounds and music channels, read from the store at the first frame.
inline std::function<void(float sounds, float music)> SetChannelVolumes;

inline void Clear() {
  ShowSignUpPanel = {};
  RequestRankRecord = {};
  UploadCoins = {};
  UploadScore = {};
  CheckForNextDay = {};
  CheckForNextWeek = {};
  SetAchievements = {};
  SetChannelVolumes = {};
}
}  // namespace PlayerSeams
