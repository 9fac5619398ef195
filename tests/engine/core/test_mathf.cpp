/*
 * Checks how floats round to whole numbers and how SmoothDamp moves a value towards a target. The
 * velocity belongs to the caller and has to be passed again on the next call.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Mathf.h"

using namespace rw::Mathf;

TEST(Mathf, ShownNumbersRoundHalvesToEven) {
  // 79.5 and 80.5 both give 80, where rounding halves up would give 81 for the second. 2.4999 and
  // 2.5001 show that only exact halves follow the even rule.
  const std::pair<float, int> cases[] = {{79.0f, 79},  {79.5f, 80}, {80.5f, 80}, {81.5f, 82},
                                         {0.5f, 0},    {1.5f, 2},   {2.5f, 2},   {2.4999f, 2},
                                         {2.5001f, 3}, {-0.5f, 0},  {-1.5f, -2}, {99.6f, 100}};
  for (auto [v, want] : cases) EXPECT_EQ(RoundToInt(v), want) << v;
}

TEST(Mathf, SmoothDampSettlesOnAStillTargetWithoutOvershoot) {
  glm::vec3 pos(0.0f), vel(0.0f);
  const glm::vec3 target(1.0f, 2.0f, -3.0f);
  float prevDist = glm::length(target - pos);
  for (int i = 0; i < 60; ++i) {
    pos = SmoothDamp(pos, target, vel, 0.1f, 1.0f / 60.0f);
    float d = glm::length(target - pos);
    EXPECT_LE(d, prevDist + 1e-6f) << "frame " << i;
    prevDist = d;
  }
  EXPECT_LT(prevDist, 1e-3f);  // a second is ten smoothing times
}

TEST(Mathf, SmoothDampCarriesVelocityAcrossTargets) {
  float v = 0, x = 0;
  // These ten steps cover 0.2 s, less than the smoothing time of 0.3 s, so x is still on its way.
  for (int i = 0; i < 10; ++i) x = SmoothDamp(x, 10.0f, v, 0.3f, 0.02f);
  ASSERT_GT(v, 0.0f);
  const float before = x;
  // A new target behind: the carried velocity still moves it forward for a moment.
  x = SmoothDamp(x, before - 1.0f, v, 0.3f, 0.02f);
  EXPECT_GT(x, before);
}

TEST(Mathf, SmoothDampWithoutTimeStandsStill) {
  float v = 3.0f;
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.1f, 0.0f), 1.0f);
  EXPECT_EQ(v, 3.0f);
}
