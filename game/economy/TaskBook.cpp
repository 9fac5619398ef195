/*
 * Keeps the task counters, claim marks and tool tasks in the preference store and turns them into
 * rows for the task panel. The two CheckForNext functions compare a stored stamp with the present
 * date; when the period has changed they reset its values, write a new stamp and save. Build then
 * reads the stored values on each call, so it holds no task state between calls. For achievements
 * Build also writes: it moves a claimed target on before reading it.
 */
#include "game/economy/TaskBook.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/player/ToolNames.h"

namespace Keys = SaveKeys;
namespace Dates = rw::LocalDates;
using rw::Log::Info;

namespace TaskBook {
namespace {

// Draws a position in the player's tool list, both ends included: five tools give 0 to 4. An empty
// list is answered before the draw, since its upper bound would be -1, below the lower one.
int32_t DrawIndex(const GameHandler& player) {
  if (player.TasksToolsList.empty()) return 0;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(player.TasksToolsList.size()) - 1);
  return pick(random);
}

// The stored stamp, or nothing (with a line saying why) when it is missing or unreadable.
std::optional<Dates::Millis> Stamp(const SaveKeys::StringKey& key, const char* what) {
  // A missing stamp returns quietly, as on a first start; the warning is kept for text that is
  // there but cannot be parsed. Both make the callers report a new period.
  const std::string stored = key.Read();
  if (stored.empty()) return std::nullopt;
  std::optional<Dates::Millis> t = Dates::ParseGeneral(stored);
  if (!t)
    rw::Log::Warning(
        "tasks: the stored {} stamp '{}' does not read in locale {}; it counts as a new {} and is written "
        "again",
        what, stored, Dates::LocaleName(), what);
  return t;
}

// Guards the read of a stored index: with five tools, 7 or -1 gives the first tool, and an empty
// list gives Brush. The stored number is not corrected, so the warning comes back at the next
// read.
TType ToolAt(const GameHandler& player, int32_t index, const char* key) {
  if (player.TasksToolsList.empty()) return TType::Brush;
  if (index < 0 || static_cast<size_t>(index) >= player.TasksToolsList.size()) {
    rw::Log::Warning("tasks: {} is {}, outside the {} task tools; the first is used", key, index,
                     player.TasksToolsList.size());
    index = 0;
  }
  return player.TasksToolsList[static_cast<size_t>(index)];
}

}  // namespace

// Compares calendar days, not elapsed hours: 23:59 yesterday against 00:01 today is a new day. A
// stamp dated after today gives false until the local date has passed it.
bool IsNewDay() {
  const std::optional<Dates::Millis> stored = Stamp(Keys::LastSavedDate, "day");
  if (!stored) return true;
  return Dates::LocalDay(*stored) < Dates::LocalDay(Dates::Now());
}

Dates::Week GetWeekOfYear(Dates::Millis date) { return Dates::WeekOfYear(date); }

bool IsNewWeek() {
  const std::optional<Dates::Millis> stored = Stamp(Keys::LastSavedWeek, "week");
  if (!stored) return true;
  const Dates::Millis now = Dates::Now();
  return Dates::LocalDay(*stored).Year < Dates::LocalDay(now).Year || GetWeekOfYear(*stored) < GetWeekOfYear(now);
}

// Only resets values: it neither writes the date stamp nor saves, which CheckForNextDay does after
// it.
void SetTasksForDaily(int j, const GameHandler& player) {
  if (j != 0) return;
  for (const auto* key :
       {&Keys::DailyHouseVisit, &Keys::DailyCustomerServer, &Keys::DailyToolUseComplete, &Keys::DailyWatchVideo,
        &Keys::DailyFreeCoinReward, &Keys::DailyVideoCoinReward, &Keys::DailyFreeGemReward, &Keys::DailyVideoGemReward})
    key->Write(0);
  // One claim mark for each of the four daily tasks in Build; a fifth task would need this bound
  // raised, or its mark would outlive the day.
  for (size_t n = 0; n < 4; ++n) Keys::Daily.Write(n, 0);
  Keys::DailyToolUse.Write(DrawIndex(player));
}

void SetTasksForWeekly(int j, const GameHandler& player) {
  if (j != 0) return;
  for (const auto* key :
       {&Keys::WeeklyHouseVisit, &Keys::WeeklyCustomerServer, &Keys::WeeklyToolUseComplete, &Keys::WeeklyWatchVideo})
    key->Write(0);
  for (size_t n = 0; n < 4; ++n) Keys::Weekly.Write(n, 0);
  // The index is stored rather than the tool kind, so a changed tool list can change which tool
  // the running task asks for.
  Keys::WeeklyToolUse.Write(DrawIndex(player));
}

void CheckForNextDay(GameHandler& player) {
  if (!IsNewDay()) {
    Info("It's still the same day.");
    return;
  }
  Info("The day has changed or it's the next day.");
  SetTasksForDaily(0, player);
  // The shop's free reward counters follow the day as well, so they are cleared under the same
  // stamp.
  Keys::CoinRewardCheck.Write(0);
  Keys::GemRewardCheck.Write(0);
  // Without the new stamp IsNewDay would stay true and the next check would wipe the day's
  // progress again. The save comes last so that it covers the resets and the stamp together.
  Keys::LastSavedDate.Write(Dates::FormatGeneral(Dates::Now()));
  rw::Prefs::Save();
}

void CheckForNextWeek(GameHandler& player) {
  if (!IsNewWeek()) {
    Info("It's still the same week.");
    return;
  }
  Info("The week has changed or it's the next week.");
  SetTasksForWeekly(0, player);
  Keys::LastSavedWeek.Write(Dates::FormatGeneral(Dates::Now()));
  rw::Prefs::Save();
}

void SetAchievements(GameHandler&) {
  Info("tasks: achievements at {} houses and {} customers", Keys::AchievementsHouseVisit.Read(),
       Keys::AchievementsCustomerServer.Read());
}

TType DailyTool(const GameHandler& player) { return ToolAt(player, Keys::DailyToolUse.Read(), "DailyToolUse"); }
TType WeeklyTool(const GameHandler& player) { return ToolAt(player, Keys::WeeklyToolUse.Read(), "WeeklyToolUse"); }

// The returned word is also the front part of the key a claim is written under, such as "Daily2",
// so changing it would lose the claims already stored.
const char* TaskID(Tab tab) {
  switch (tab) {
    case Tab::Daily: return "Daily";
    case Tab::Weekly: return "Weekly";
    case Tab::Achievements: return "Achievements";
  }
  return "Daily";
}

std::vector<Task> Build(Tab tab, const GameHandler& player) {
  std::vector<Task> tasks;
  auto add = [&](std::string text, int32_t counter, int32_t target, bool complete, int32_t reward, bool claimed) {
    tasks.push_back({std::move(text), counter, target, complete, reward, claimed});
  };
  switch (tab) {
    case Tab::Daily: {
      const int32_t house = Keys::DailyHouseVisit.Read(), customers = Keys::DailyCustomerServer.Read();
      const int32_t tool = Keys::DailyToolUseComplete.Read(), video = Keys::DailyWatchVideo.Read();
      // The order of the add calls is the task number. The panel numbers its rows by position and
      // a claim marks that number, so a moved task must keep its position and its claimed index
      // equal.
      auto claimed = [](size_t n) { return Keys::Daily.Read(n) == 1; };
      add("Go to the city and visit any House. ", house, 1, house > 0, 100, claimed(0));
      add("Serve any 3 In-Game Customers. ", customers, 3, customers > 2, 100, claimed(1));
      add(std::string("Use ") + TTypeName(DailyTool(player)) + " at-least once in your Rug cleaning", tool, 1,
          tool == 1, 100, claimed(2));
      add("Watch an Ad. ", video, 1, video == 1, 100, claimed(3));
      break;
    }
    case Tab::Weekly: {
      const int32_t house = Keys::WeeklyHouseVisit.Read(), customers = Keys::WeeklyCustomerServer.Read();
      const int32_t tool = Keys::WeeklyToolUseComplete.Read(), video = Keys::WeeklyWatchVideo.Read();
      auto claimed = [](size_t n) { return Keys::Weekly.Read(n) == 1; };
      add("Go to the city and visit 10 Houses.", house, 10, house >= 10, 1000, claimed(0));
      add("Serve any 30 In-Game Customers.", customers, 30, customers >= 30, 1000, claimed(1));
      add(std::string("Use ") + TTypeName(WeeklyTool(player)) + " at-least 10 Times in your Rug cleaning.", tool, 10,
          tool == 10, 1000, claimed(2));
      add("Watch 10 Ads. " + std::to_string(video) + "/10", video, 10, video == 10, 1000, claimed(3));
      break;
    }
    case Tab::Achievements: {
      // Holds references to the keys, not their values, so the loop can write a raised target back
      // to the store.
      struct Row {
        const SaveKeys::IntKey& Counter;
        const SaveKeys::IntKey& Target;
        int32_t Step;
        const char* Before;
        const char* After;
      } rows[] = {
          {Keys::AchievementsHouseVisit, Keys::houseIncrementNum, 5, "Go to the city and visit ", " Houses. "},
          {Keys::AchievementsCustomerServer, Keys::houseCustomerServer, 10, "Serve any ", " In-Game Customers. "}};
      for (size_t n = 0; n < 2; ++n) {
        const Row& r = rows[n];
        // With a step of 5, a claimed target of 10 becomes 15. Clearing the mark in the same pass
        // keeps the next build from raising it again.
        if (Keys::Achievements.Read(n) == 1) {
          r.Target.Write(r.Target.Read() + r.Step);
          Keys::Achievements.Write(n, 0);
        }
        // Read after the raise, so text and completion use the new target: 12 houses show as 12/15
        // and the row is open again. Claimed is passed as false because the mark was just cleared.
        const int32_t counter = r.Counter.Read(), target = r.Target.Read();
        add(r.Before + std::to_string(target) + r.After + std::to_string(counter) + "/" + std::to_string(target),
            counter, target, counter >= target, 1000, false);
      }
      break;
    }
  }
  return tasks;
}

// Matches whole names, case included. Claim marks, targets, date stamps and tool indices are not
// in the list.
bool IsCounterKey(const std::string& key) {
  static const char* const counters[] = {"DailyHouseVisit",           "DailyCustomerServer", "DailyToolUseComplete",
                                         "DailyWatchVideo",           "WeeklyHouseVisit",    "WeeklyCustomerServer",
                                         "WeeklyToolUseComplete",     "WeeklyWatchVideo",    "AchievementsHouseVisit",
                                         "AchievementsCustomerServer"};
  return std::find(std::begin(counters), std::end(counters), key) != std::end(counters);
}
}  // namespace TaskBook
