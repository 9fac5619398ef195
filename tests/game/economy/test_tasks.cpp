// The task book's day and week checks through the locale's dates, and the task panel's
// rows, claims and achievements.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "game/economy/TaskBook.h"
#include "game/economy/TaskDetailsPrefab.h"
#include "game/economy/TaskPanel.h"
#include "game/player/SaveKeys.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {
namespace Dates = rw::LocalDates;
namespace Keys = SaveKeys;

// Runs the start-up date checks under a chosen clock and locale, then drives the task panel over
// counters kept in the preferences. StartOn sets the clock before it restarts the game, because
// the day and week are compared with their stamps at start. Dirty fills daily and weekly values,
// and DailyReset and WeeklyReset then tell which of the two groups a start has cleared. Dirty
// therefore belongs between the start that writes the stamps and the start under test. The
// TaskRows tests write their counters before opening the panel, whose rows are built from them.
struct Tasks : econtest::EconomyFixture {
  // Restarts the game with the clock at that local time.
  void StartOn(int y, int m, int d, int h = 10) {
    // The clock stands still at this instant, since the lambda returns a copied value.
    const Dates::Millis t = Dates::FromLocal(y, m, d, h, 0, 0);
    Dates::SetClock([t] { return t; });
    KillAndRestart();
  }
  void Dirty() {
    Keys::DailyCustomerServer.Write(2);
    Keys::Daily.Write(1, 1);
    Keys::DailyFreeCoinReward.Write(1);
    Keys::CoinRewardCheck.Write(3);
    Keys::GemRewardCheck.Write(2);
    Keys::WeeklyHouseVisit.Write(4);
    Keys::Weekly.Write(0, 1);
    // Flushed here because StartOn kills the game, and unsaved values would be lost with it.
    rw::Prefs::Save();
  }
  // The stamps of earlier starts on later dates go (a clock set back is not a new day).
  void Forget() {
    rw::Prefs::DeleteKey(Keys::LastSavedDate.Name);
    rw::Prefs::DeleteKey(Keys::LastSavedWeek.Name);
    rw::Prefs::Save();
  }
  // Looks only at the values Dirty writes. DailyToolUse is left out because it is an index into
  // the tools list, where any valid position will do after a reset.
  bool DailyReset() const {
    return Keys::DailyCustomerServer.Read() == 0 && Keys::Daily.Read(1) == 0 && Keys::DailyFreeCoinReward.Read() == 0 &&
           Keys::CoinRewardCheck.Read() == 0 && Keys::GemRewardCheck.Read() == 0;
  }
  bool WeeklyReset() const { return Keys::WeeklyHouseVisit.Read() == 0 && Keys::Weekly.Read(0) == 0; }
};

TEST_F(Tasks, TheFirstStartResetsBothAndWritesBothStamps) {
  // The fixture's start was the first ever.
  EXPECT_FALSE(Keys::LastSavedDate.Read().empty());
  EXPECT_FALSE(Keys::LastSavedWeek.Read().empty());
  EXPECT_TRUE(Dates::ParseGeneral(Keys::LastSavedDate.Read()));
  EXPECT_TRUE(DailyReset());
  EXPECT_TRUE(WeeklyReset());
  // The value picks an entry of TasksToolsList, so it has to stay below the list's size.
  EXPECT_LT(Keys::DailyToolUse.Read(), static_cast<int>(Player().TasksToolsList.size()));
}

TEST_F(Tasks, TheSameDayKeepsEverythingAndTheNextDayResetsTheDailyPart) {
  Dirty();
  rw::LogCapture log;
  // The same day as the fixture's own start, only later, so nothing may be cleared.
  StartOn(2026, 12, 25, 23);
  EXPECT_TRUE(log.Contains("It's still the same day."));
  EXPECT_TRUE(log.Contains("It's still the same week."));
  EXPECT_EQ(Keys::DailyCustomerServer.Read(), 2);
  EXPECT_EQ(Keys::Daily.Read(1), 1);

  // One hour after the 23:00 start. The change of calendar date makes the new day, not 24 hours
  // gone by.
  StartOn(2026, 12, 26, 0);  // a Saturday: the same week in en_US
  EXPECT_TRUE(log.Contains("The day has changed or it's the next day."));
  EXPECT_TRUE(DailyReset());
  EXPECT_EQ(Keys::WeeklyHouseVisit.Read(), 4) << "the week goes on";
}

TEST_F(Tasks, NewYearsDayIsANewWeekWhateverTheWeekNumbers) {
  StartOn(2026, 12, 31);
  Dirty();
  // Thursday 31 December and Friday 1 January lie in the same Sunday-to-Saturday week, so the
  // weekly reset has to come from the change of year.
  StartOn(2027, 1, 1);
  EXPECT_TRUE(DailyReset());
  EXPECT_TRUE(WeeklyReset());
}

TEST_F(Tasks, TheWeekTurnsOnTheLocalesFirstWeekday) {
  // Sunday 20 December 2026, then Monday the 21st: a new week where weeks start on Monday.
  const struct {
    const char* Locale;
    bool NewWeek;
  } cases[] = {{"en_US", false}, {"en_GB", true}, {"de_DE", true}};
  for (const auto& c : cases) {
    // Set before the starts, so that both stamps are written and read back in the same locale.
    Dates::SetLocale(c.Locale);
    Forget();
    StartOn(2026, 12, 20, 18);
    Dirty();
    StartOn(2026, 12, 21, 8);
    // In en_US Sunday the 20th opens the week and Monday the 21st continues it. In en_GB and de_DE
    // that Sunday closes a week, so Monday starts the next.
    EXPECT_EQ(WeeklyReset(), c.NewWeek) << c.Locale;
    EXPECT_TRUE(DailyReset()) << c.Locale;
  }
}

TEST_F(Tasks, TheLastDaysOfDecemberInTheNextYearsFirstWeekStillTurnTheWeek) {
  // Monday 21 December 2026 is week 52; Monday the 28th is week 53 (en_GB) or week 1 of
  // 2027 (en_US): either way a new week.
  for (const char* locale : {"en_US", "en_GB"}) {
    Dates::SetLocale(locale);
    Forget();
    StartOn(2026, 12, 22);
    Dirty();
    // Both dates are Tuesdays in calendar year 2026. In en_US the week number falls from 52 to 1
    // between them, so a check that waited for a higher number or a new calendar year would miss
    // the turn.
    StartOn(2026, 12, 29);
    EXPECT_TRUE(WeeklyReset()) << locale;
  }
}

TEST_F(Tasks, AStampThatDoesNotReadInTodaysLocaleIsANewDayAndIsWrittenAgain) {
  // A German form, a word that is no date, and a readable date with text after it. The last one
  // shows that the whole string has to parse, not just its beginning.
  for (const char* stored : {"25.12.26, 10:00:00", "yesterday", "12/25/26, 10:00:00 PM and more"}) {
    Dirty();
    Keys::LastSavedDate.Write(stored);
    Keys::LastSavedWeek.Write(stored);
    rw::Prefs::Save();
    rw::LogCapture log;
    // The date matches the fixture's first start, so the reset can only come from the unreadable
    // stamp and not from a new day.
    StartOn(2026, 12, 25, 11);
    EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "does not read in locale")) << stored;
    EXPECT_TRUE(DailyReset()) << stored;
    EXPECT_TRUE(Dates::ParseGeneral(Keys::LastSavedDate.Read())) << "rewritten in today's form";
    EXPECT_TRUE(Dates::ParseGeneral(Keys::LastSavedWeek.Read()));
    // ... and the next start that day is the same day again.
    Dirty();
    StartOn(2026, 12, 25, 12);
    EXPECT_EQ(Keys::DailyCustomerServer.Read(), 2) << stored;
  }
}

struct TaskRows : econtest::EconomyFixture {
  TaskPanel& Open() {
    TaskPanel* p = TaskPanel::ShowUI();
    EXPECT_NE(p, nullptr);
    Frames(2);
    return *p;
  }
  TaskDetailsPrefab& Row(TaskPanel& p, size_t n) { return *p.TasksDisplayed.at(n); }
};

TEST_F(TaskRows, TheDailyTabShowsItsFourTasksWithTheirProgress) {
  Player().TasksToolsList = {TType::Brush, TType::RotatoryMachine};
  Keys::DailyToolUse.Write(1);
  // The guard lets the counter go 0, 1, 2, 3 and then stops it, so the fourth and fifth jobs leave
  // it at 3 and the row reads 3/3.
  for (int job = 0; job < 5; ++job)  // what five customer jobs in a day do to the counter
    if (Keys::DailyCustomerServer.Read() <= 2) Keys::DailyCustomerServer.Write(Keys::DailyCustomerServer.Read() + 1);
  TaskPanel& p = Open();
  ASSERT_EQ(p.TasksDisplayed.size(), 4u);
  EXPECT_EQ(Row(p, 0).TaskDetails->text, "Go to the city and visit any House. ");
  // DailyToolUse is 1, so the text names the second entry of the list set above.
  EXPECT_EQ(Row(p, 2).TaskDetails->text, "Use RotatoryMachine at-least once in your Rug cleaning");
  EXPECT_EQ(Row(p, 1).valueText->text, "3/3");
  EXPECT_FLOAT_EQ(Row(p, 1).fillImage->fillAmount, 1.0f);
  EXPECT_TRUE(Row(p, 1).TaskComplete);
  EXPECT_TRUE(Row(p, 1).ClaimButton->interactable);
  EXPECT_FALSE(Row(p, 0).ClaimButton->interactable);
  EXPECT_EQ(Row(p, 1).RewardCoinText->text, "100");
  EXPECT_EQ(Row(p, 1).CoinsImage->sprite, rw::UIAtlas::Get().FindSprite("CoinPile0"));
  EXPECT_EQ(p.DailyTasks->GetComponent<rw::Image>()->color, glm::vec4(1));
  // The open tab is drawn white and the other one grey, at 107/255 = 0.4196.
  EXPECT_NEAR(p.WeaklyTasks->GetComponent<rw::Image>()->color.r, 0.41960785f, 1e-6f);
  EXPECT_TRUE(Sounds.empty()) << "the first build plays no sound";
}

TEST_F(TaskRows, ACounterAboveItsTargetShowsTheTargetAndTheWeeklyAdsCountInTheirText) {
  // 14 visits against a target of 10 must read 10/10, while the stored counter may run past the
  // target.
  Keys::WeeklyHouseVisit.Write(14);
  Keys::WeeklyWatchVideo.Write(7);
  TaskPanel& p = Open();
  p.SetWeaklyTasks();
  Frames(2);
  EXPECT_EQ(Row(p, 0).valueText->text, "10/10");
  EXPECT_EQ(Row(p, 3).TaskDetails->text, "Watch 10 Ads. 7/10");
  EXPECT_EQ(Row(p, 0).RewardCoinText->text, "1000");
  EXPECT_EQ(Row(p, 0).CoinsImage->sprite, rw::UIAtlas::Get().FindSprite("CoinPile1"));
  // Switching tabs plays a sound, unlike the build done by Open.
  EXPECT_EQ(Sounds.back(), 8);
}

TEST_F(TaskRows, AClaimPaysOnceIsSavedBeforeTheCoinsFlyAndSurvivesAKill) {
  Keys::DailyWatchVideo.Write(1);
  const int coins = Player().Coins;
  TaskPanel& p = Open();
  TaskDetailsPrefab& watch = Row(p, 3);
  ASSERT_TRUE(watch.ClaimButton->interactable);
  Tap(&watch.Object(), "ClaimButton");
  // The balance rises within the call itself. The flying coins are only for show, so losing them
  // cannot lose the reward.
  EXPECT_EQ(Player().Coins, coins + 100);
  // The claim is stored under the row's own index, which is how the reopened panel knows the row
  // is claimed.
  EXPECT_EQ(Keys::Daily.Read(3), 1);
  EXPECT_FALSE(watch.ClaimButton->interactable);
  EXPECT_EQ(Effects.back(), 9);
  // Called once straight after the tap and once after a further frame, so the refusal cannot rest
  // on a one-per-frame guard alone.
  watch.ClaimRewardsButton();  // a second press later does nothing
  Frame();
  watch.ClaimRewardsButton();
  EXPECT_EQ(Player().Coins, coins + 100);

  KillAndRestart();  // the coins were still flying
  EXPECT_EQ(Player().Coins, coins + 100);
  TaskPanel& again = Open();
  EXPECT_TRUE(Row(again, 3).ClaimedReward);
  EXPECT_FALSE(Row(again, 3).ClaimButton->interactable);
}

TEST_F(TaskRows, TheCoinsFlyToTheBalanceAndTheLabelCountsUp) {
  Keys::DailyWatchVideo.Write(1);
  const int coins = Player().Coins;
  TaskPanel& p = Open();
  Row(p, 3).ClaimRewardsButton();
  Frames(3);
  EXPECT_FALSE(World->FindObjectsOfType<rw::Image>().empty());
  // Long enough for the flight and the count to end, after which the label has to match the
  // balance exactly.
  Seconds(2);
  EXPECT_EQ(p.CoinsText->text, std::to_string(coins + 100));
}

TEST_F(TaskRows, AnAchievementsTargetRisesTwoSecondsAfterItsClaim) {
  Keys::AchievementsHouseVisit.Write(5);
  TaskPanel& p = Open();
  p.SetAchievementsTasks();
  Frames(2);
  ASSERT_EQ(p.TasksDisplayed.size(), 2u);
  EXPECT_EQ(Row(p, 0).TaskDetails->text, "Go to the city and visit 5 Houses. 5/5");
  EXPECT_EQ(Row(p, 1).TaskDetails->text, "Serve any 10 In-Game Customers. 0/10");
  const int coins = Player().Coins;
  Row(p, 0).ClaimRewardsButton();
  EXPECT_EQ(Player().Coins, coins + 1000);
  // The coins are paid at once, but the row keeps its old target: 1.9 s is still short of the
  // two-second wait, and 0.2 s more passes it.
  Seconds(1.9f);
  EXPECT_EQ(Row(p, 0).valueText->text, "5/5");
  Seconds(0.2f);
  Frame();
  EXPECT_EQ(Row(p, 0).TaskDetails->text, "Go to the city and visit 10 Houses. 5/10");
  EXPECT_EQ(Row(p, 0).valueText->text, "5/10");
  EXPECT_FALSE(Row(p, 0).TaskComplete);
  // The target climbs from 5 to 10 and is stored, while the 5 visits are kept, giving 5/10.
  EXPECT_EQ(Keys::houseIncrementNum.Read(), 10);
  // The claimed mark is cleared again, otherwise the next target could not be claimed.
  EXPECT_EQ(Keys::Achievements.Read(0), 0);
}
}  // namespace
