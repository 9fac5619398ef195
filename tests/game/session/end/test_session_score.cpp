/*
 * Pins the arithmetic that ends a session by calling SessionScore directly, with no scene or
 * fixture. CalculateScore gives a score out of 10, RoundHalfEven turns a score into a whole
 * number, and ExperienceFor scales a base amount by one. The steps CalculateScore logs are read
 * back through a capture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/session/end/SessionScore.h"

namespace {
struct ScoreCase {
  int required, left;
  float progress, score;
};

TEST(SessionScore, ScoresFromTheRequiredKindsLeft) {
  // The rows fit 10 * (required - left) / required, times 1 - progress / 100 held at 0.3 or more:
  // 20 required with 7 left gives 13 / 20 * 10 = 6.5.
  const ScoreCase cases[] = {{4, 1, 0, 7.5f},
                             {4, 0, 0, 10},
                             {4, 4, 0, 0},
                             {20, 7, 0, 6.5f},
                             {40, 7, 0, 8.25f},
                             {5, 1, 0, 8},
                             // The progress factor never drops below 0.3.
                             {4, 0, 50, 5},
                             {4, 0, 100, 3},
                             {4, 0, 200, 3},
                             // More kinds left than required (a rug list edited mid-session) is held at 0.
                             {2, 3, 0, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SessionScore::CalculateScore(c.required, c.left, c.progress), c.score)
        << c.required << " required, " << c.left << " left, progress " << c.progress;
}

TEST(SessionScore, LogsEachStepAndWarnsAboutARugWithoutRequiredKinds) {
  rw::LogCapture log;
  EXPECT_FLOAT_EQ(SessionScore::CalculateScore(4, 1, 0), 7.5f);
  EXPECT_TRUE(log.Contains("Tool usage score: 7.5"));
  EXPECT_TRUE(log.Contains("Progress factor: 1"));
  EXPECT_TRUE(log.Contains("Final score before clamping: 7.5"));
  EXPECT_TRUE(log.Contains("Final clamped score: 7.5"));
  // Without this the last check would find the "Tool usage score" line of the first call and fail.
  log.Clear();
  EXPECT_EQ(SessionScore::CalculateScore(0, 0, 0), 0.0f);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "Required tools count must be greater than 0."));
  EXPECT_FALSE(log.Contains("Tool usage score"));
}

TEST(SessionScore, RoundsHalvesToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{7.5f, 8},  {6.5f, 6},  {5.5f, 6},   {8.25f, 8}, {0.5f, 0},   {1.5f, 2},
                                         {2.49f, 2}, {2.51f, 3}, {-2.5f, -2}, {-0.5f, 0}, {-1.5f, -2}, {10, 10}};
  for (auto [value, rounded] : cases) EXPECT_EQ(SessionScore::RoundHalfEven(value), rounded) << value;
}

// The fraction is dropped toward zero before multiplying: 7.9 counts as 7, so 50 * 7 / 10 = 35,
// and -2.5 counts as -2, giving -10.
TEST(SessionScore, ExperienceTruncatesTheScoreAndDividesInIntegers) {
  EXPECT_EQ(SessionScore::ExperienceFor(40, 7.5f), 28);
  EXPECT_EQ(SessionScore::ExperienceFor(50, 7.9f), 35);
  EXPECT_EQ(SessionScore::ExperienceFor(50, 10), 50);
  EXPECT_EQ(SessionScore::ExperienceFor(33, 3), 9);  // 99 / 10
  EXPECT_EQ(SessionScore::ExperienceFor(50, -2.5f), -10);
  EXPECT_EQ(SessionScore::ExperienceFor(0, 9), 0);
}
}  // namespace
