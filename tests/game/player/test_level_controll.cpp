/*
 * Checks levelling and its saving on a LevelControll alone in a World, over an in-memory store.
 * Make() creates the component, which loads Level and XPPoints at once, so stored values must be
 * planted before the call. AddPowerPoints pays the current level's requirement out of XPPoints and
 * raises Level until too few points are left. A focus loss or a quit writes both values back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/LevelControll.h"

namespace {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override { rw::Prefs::SetStore(&Store); }
  void TearDown() override {
    World.reset();
    rw::Prefs::SetStore(nullptr);
  }
  // The old World goes first: while its LevelControll lives, a new one would destroy itself as a
  // second copy. Pointers from an earlier Make() are dead afterwards.
  LevelControll* Make() {
    World.reset();
    World = std::make_unique<rw::World>();
    return World->CreateObject("Level", nullptr, [](rw::SceneObject& o) { o.AddComponent<LevelControll>(); })
        ->GetComponent<LevelControll>();
  }
  rw::PrefStore Store;
  std::unique_ptr<rw::World> World;
};

struct Requirement {
  int Level;
  int Required;
};

// The requirement is 100 * 1.1^(level - 1) rounded down, so level 0 gives 90.9 and thus 90. At
// level 28 the double result is about 1310.9994, while the float one lands just above 1311.
TEST_F(LevelTest, RequirementFollowsTheSinglePrecisionCurve) {
  LevelControll* l = Make();
  const Requirement table[] = {{0, 90},  {1, 100},  {2, 110},  {3, 121},   {4, 133},
                               {5, 146}, {10, 235}, {20, 611}, {28, 1311}, {30, 1586}};
  for (auto [level, required] : table) EXPECT_EQ(l->CalculateEXPRequired(level), required) << "level " << level;
  // The table is the float one: a double computation disagrees at level 28.
  EXPECT_EQ(static_cast<int>(std::floor(std::pow(1.1, 27) * 100.0)), 1310);
}

TEST_F(LevelTest, RequirementKeepsGrowingPastMaxLevelAndSaturatesInsteadOfOverflowing) {
  LevelControll* l = Make();
  for (int level = 30; level < 60; ++level)
    EXPECT_GT(l->CalculateEXPRequired(level + 1), l->CalculateEXPRequired(level));
  // The curve gives about 3.3e18 here, far beyond a 32-bit int.
  EXPECT_EQ(l->CalculateEXPRequired(400), INT32_MAX);
}

struct Gain {
  int StartLevel;
  float StartXP;
  float Gained;
  int EndLevel;
  float EndXP;
};

TEST_F(LevelTest, GainsCarrySurplusAcrossSeveralLevels) {
  const Gain table[] = {
      {0, 0, 90, 1, 0},         // a new player's first 90 points
      {0, 0, 89.5f, 0, 89.5f},  // just short
      {1, 50, 300, 4, 19},      // 350: level 2 (250), 3 (140), 4 (19)
      {2, 0, 110, 3, 0},        // exactly the requirement raises the level
      {3, 10, -50, 3, -40},     // a negative gain never lowers the level
      {30, 0, 1586, 31, 0},     // maxLevel does not cap the level
      {0, 0, 90 + 100 + 110 + 121 + 133, 5, 0},
  };
  for (const Gain& g : table) {
    LevelControll* l = Make();
    l->Level = g.StartLevel;
    l->XPPoints = g.StartXP;
    l->AddPowerPoints(g.Gained);
    EXPECT_EQ(l->Level, g.EndLevel) << g.StartLevel << " + " << g.Gained;
    EXPECT_FLOAT_EQ(l->XPPoints, g.EndXP) << g.StartLevel << " + " << g.Gained;
    // The invariant after a gain: fewer points are left than the current level asks for.
    EXPECT_LT(l->XPPoints, static_cast<float>(l->CalculateEXPRequired(l->Level)));
  }
}

// Loading runs the same conversion as a gain: 350 - 100 - 110 - 121 = 19 takes level 1 to 4.
TEST_F(LevelTest, LoadsAtCreationAndConvertsStoredSurplus) {
  Store.SetInt("Level", 1);
  Store.SetFloat("XPPoints", 350);
  LevelControll* l = Make();
  EXPECT_EQ(l->Level, 4);
  EXPECT_FLOAT_EQ(l->XPPoints, 19);
}

TEST_F(LevelTest, NewInstallationStartsAtLevelZero) {
  LevelControll* l = Make();
  EXPECT_EQ(l->Level, 0);
  EXPECT_EQ(l->XPPoints, 0);
}

TEST_F(LevelTest, SavesOnQuitAndOnFocusLossOnly) {
  LevelControll* l = Make();
  // Pays level 0's 90 and leaves 10 at level 1.
  l->AddPowerPoints(100);
  World->SendApplicationFocus(true);
  EXPECT_FALSE(Store.HasKey("Level"));
  World->SendApplicationFocus(false);
  EXPECT_EQ(Store.GetInt("Level"), 1);
  EXPECT_FLOAT_EQ(Store.GetFloat("XPPoints"), 10);
  l->AddPowerPoints(100);
  World->SendApplicationQuit();
  EXPECT_EQ(Store.GetInt("Level"), 2);  // 10 + 100 leaves level 1 (100) with 10
  EXPECT_FLOAT_EQ(Store.GetFloat("XPPoints"), 10);
}

TEST_F(LevelTest, GainsThatCouldNeverEndAreRefused) {
  LevelControll* l = Make();
  rw::LogCapture log;
  // Infinity minus any requirement is still infinity, so the points would never run out.
  l->AddPowerPoints(INFINITY);
  EXPECT_EQ(l->Level, 0);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "not a finite number"));
  // Taking a few hundred off 1e30 does not change the float, so only the saturated requirement,
  // reached near level 179, ends the climb.
  l->AddPowerPoints(1e30f);  // returns: levelling stops where the requirement saturates
  EXPECT_GT(l->Level, 100);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "levelling stops here"));
  LevelControll* zero = Make();  // a new World: the earlier level is gone
  // With a base of 0 the requirement is 0, and raising the level would use up no points.
  zero->baseEXP = 0;
  zero->AddPowerPoints(5);
  EXPECT_EQ(zero->Level, 0);
}

TEST_F(LevelTest, ASecondCopyDestroysItselfBeforeLoading) {
  LevelControll* first = Make();
  first->Level = 7;
  // The first copy holds 7 and the store 2, so a second copy that loaded over the live state would
  // show.
  Store.SetInt("Level", 2);
  auto* second = World->CreateObject("Level2", nullptr, [](rw::SceneObject& o) { o.AddComponent<LevelControll>(); });
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(LevelControll::instance.Get(), first);
  EXPECT_EQ(first->Level, 7);
}

}  // namespace
