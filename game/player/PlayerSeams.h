#pragma once
// Where the player state calls into parts of the game that may not be in this build: the
// sign-up panel, the backend's rank record and uploads, the day and week checks of the
// tasks, and the sound channels. Each seam is empty until its subsystem fills it; an empty
// seam logs that the step was skipped (engine/core/Seam.h), so nothing looks as if it ran.
// Tests fill them to watch the order of the start-up steps, and empty them with Clear().

#include "engine/core/Seam.h"

class GameHandler;

namespace PlayerSeams {
template <typename Signature>
using Seam = rw::Seam<Signature>;

// LoginPanel.ShowUI(): opened at the first frame when the player never signed up.
inline Seam<void()> ShowSignUpPanel{"player", "the sign-up panel"};
// NetworkAPImanager.PlayerRankDisplay with no labels and getCoin true.
inline Seam<void(GameHandler&)> RequestRankRecord{"player", "the backend's rank record"};
// NetworkAPImanager.UpdatePlayerCoins(): sends the coin balance.
inline Seam<void(GameHandler&)> UploadCoins{"player", "the coin upload"};
// NetworkAPImanager.NewScore(): sends playerScore after a session.
inline Seam<void(GameHandler&)> UploadScore{"player", "the score upload"};
// The task book's CheckForNextDay / CheckForNextWeek / SetAchievements.
inline Seam<void(GameHandler&)> CheckForNextDay{"player", "the task book's day check"};
inline Seam<void(GameHandler&)> CheckForNextWeek{"player", "the task book's week check"};
inline Seam<void(GameHandler&)> SetAchievements{"player", "the task book's achievements"};
// Volumes of the sounds and music channels, read from the store at the first frame.
inline Seam<void(float sounds, float music)> SetChannelVolumes{"player", "the channel volumes"};

// Empties every seam above.
inline void Clear() { rw::SeamBase::ClearAll("player"); }
}  // namespace PlayerSeams
