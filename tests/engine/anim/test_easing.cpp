/*
 * Checks the easing functions and the keyed curve at points whose values can be worked out by
 * hand. A table of parameters covers single values, two sweeps cover the ends and the shape, and
 * the last test covers AnimationCurve, where each key may carry an ease.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"

using rw::Ease;

struct EaseCase {
  Ease E;
  float T, Expected;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter, so
// it must stay in the namespace of EaseCase.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << rw::EaseName(c.E) << "_at_" << c.T; }
class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheStandardCurves) {
  EXPECT_NEAR(rw::Evaluate(GetParam().E, GetParam().T), GetParam().Expected, 1e-5f) << rw::EaseName(GetParam().E);
}

// OutQuint at 0.25 is 1 - 0.75^5 = 1 - 0.2373, and InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625.
// The last two rows hold inputs outside 0 to 1 to the end values.
INSTANTIATE_TEST_SUITE_P(
    Known, EaseValues,
    ::testing::Values(EaseCase{Ease::OutQuint, 0.25f, 1 - 0.2373046875f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::OutQuint, 0.75f, 1 - 0.0009765625f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InOutQuint, 0.75f, 0.984375f},
                      EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutQuint, -1.0f, 0.0f}, EaseCase{Ease::OutQuint, 2.0f, 1.0f}));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number up to InOutBounce, so an ease added after that one is not covered
  // until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(rw::Evaluate(e, 0), 0, 1e-5f) << rw::EaseName(e);
    EXPECT_NEAR(rw::Evaluate(e, 1), 1, 1e-5f) << rw::EaseName(e);
  }
}

TEST(Easing, BackOvershootsAndOutCurvesLeadTheLine) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, rw::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.05f);
  for (Ease e : {Ease::OutQuad, Ease::OutCubic, Ease::OutQuint, Ease::OutSine, Ease::OutCirc})
    EXPECT_GT(rw::Evaluate(e, 0.3f), 0.3f) << rw::EaseName(e);
}

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsTheEnds) {
  // The ease belongs to the key that opens a segment. From 1 to 2 it is OutQuint, so 1.5 gives 10
  // + 10 * 0.96875 = 19.6875, while the segment before it is straight.
  rw::AnimationCurve c{{0, 0}, {1, 10, Ease::OutQuint}, {2, 20}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
  EXPECT_NEAR(c.Evaluate(1.5f), 10 + 10 * 0.96875f, 1e-4f);
  EXPECT_FLOAT_EQ(c.Evaluate(5), 20);
  rw::AnimationCurve unsorted;
  // Keys may be added in any time order: once sorted, 1 lies midway between the values 0 and 4.
  unsorted.AddKey(2, 4);
  unsorted.AddKey(0, 0);
  EXPECT_FLOAT_EQ(unsorted.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(rw::AnimationCurve{}.Evaluate(1), 0);
}
