#pragma once
// The task book of the player state: at start-up it tests whether a new day and a new week
// have begun (local date in the device's locale) and, if so, resets the daily or weekly
// counters, claim marks and reward flags and draws new tool tasks. The date stamps are the
// locale's general date-and-time text ("LastSavedDate", "LastSavedWeek").
//
// A stamp that does not read back in today's locale (the player changed language, the
// file was edited) counts as a new day or week and is written again in today's form, so a
// day can always change. Weeks are compared with the year each week belongs to, so the
// last days of December and the first of January never hide a week change.
//
// Also the tables of the task panel: the texts, counter keys, targets and rewards.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/locale/LocalDates.h"
#include "game/player/TType.h"

class GameHandler;

namespace TaskBook {
void CheckForNextDay(GameHandler& player);
void CheckForNextWeek(GameHandler& player);
// Reads the two achievement counters; nothing else.
void SetAchievements(GameHandler& player);

bool IsNewDay();
bool IsNewWeek();
rw::LocalDates::Week GetWeekOfYear(rw::LocalDates::Millis date);
// j non-zero: nothing.
void SetTasksForDaily(int j, const GameHandler& player);
void SetTasksForWeekly(int j, const GameHandler& player);

// The tool kind of a tool task: TasksToolsList at the stored index (0 when the stored
// index is outside the list, which a damaged save can give).
TType DailyTool(const GameHandler& player);
TType WeeklyTool(const GameHandler& player);

enum class Tab { Daily = 0, Weekly = 1, Achievements = 2 };

struct Task {
  std::string Text;
  int32_t Counter = 0;
  int32_t Target = 0;
  bool Complete = false;
  int32_t Reward = 0;
  bool Claimed = false;  // daily and weekly only
};
// The tab's tasks in number order, with today's counters. For achievements a claim made
// since the last build first raises its target by its step and clears the claim mark.
std::vector<Task> Build(Tab tab, const GameHandler& player);
// "Daily", "Weekly" or "Achievements".
const char* TaskID(Tab tab);

// The keys of the counters the developer command may set.
bool IsCounterKey(const std::string& key);
}  // namespace TaskBook
