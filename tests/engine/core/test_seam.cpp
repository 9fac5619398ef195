/*
 * Exercises rw::Seam, a named slot for a function: while empty, a call returns the default and
 * logs a notice, and once filled it forwards its arguments. The notice is held back after the
 * first time until a scene loads or the seam is emptied again, so tests create a World or load a
 * scene to control when it may speak. A LogCapture has to exist before the calls it counts. Live
 * seams also sit in a static list shared by the whole program.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/World.h"

namespace {

const char* const Skipped = "test: the door bell skipped (not in this build yet)";

TEST(Seam, AnEmptySeamSaysSoOncePerSceneAndReturnsItsDefault) {
  rw::World world;  // a fresh world is a fresh scene
  rw::Seam<int(int)> bell{"test", "the door bell", 7};
  rw::LogCapture log;
  EXPECT_FALSE(bell);
  EXPECT_EQ(bell(1), 7);
  EXPECT_EQ(bell(2), 7);
  EXPECT_EQ(log.Count(Skipped), 1) << "asked every frame, it must not flood the log";

  // The builder is empty because only the scene change matters; LoadSceneNow takes effect inside
  // the call, so no frame has to run.
  world.RegisterScene(0, "Next", [] {});
  world.LoadSceneNow(0);
  bell(3);
  EXPECT_EQ(log.Count(Skipped), 2) << "a new scene says the gap again";
}

TEST(Seam, AFilledSeamCallsItsFunctionAndAssigningEmptiesItAgain) {
  rw::World world;
  rw::Seam<int(int)> bell{"test", "the door bell"};
  bell = [](int n) { return n * 2; };
  ASSERT_TRUE(bell);
  EXPECT_TRUE(static_cast<bool>(bell));
  rw::LogCapture log;
  EXPECT_EQ(bell(21), 42);
  EXPECT_FALSE(log.Contains("skipped"));

  bell = {};
  EXPECT_FALSE(bell);
  EXPECT_EQ(bell(21), 0) << "no default given: the value-initialised one";
  bell = [](int n) { return n; };
  bell = nullptr;
  // The second notice: the call that returned 0 above logged the first, and filling then emptying
  // the seam rearmed it.
  bell(1);
  EXPECT_EQ(log.Count(Skipped), 2) << "emptied again, it speaks again in the same scene";
}

TEST(Seam, VoidSeamsAndSeamsTakingReferencesPassTheirArguments) {
  rw::Seam<void(std::string&)> stamp{"test", "the stamp"};
  std::string card = "card";
  stamp(card);  // empty: nothing happens to the argument
  EXPECT_EQ(card, "card");
  stamp = [](std::string& s) { s += " stamped"; };
  stamp(card);
  EXPECT_EQ(card, "card stamped");
}

TEST(Seam, ClearingASubsystemEmptiesOnlyItsSeamsAndTheListKnowsThemAll) {
  rw::Seam<void()> a{"test-a", "one"};
  rw::Seam<bool()> b{"test-a", "two", true};
  rw::Seam<void()> c{"test-b", "three"};
  a = [] {};
  // Returns the opposite of the default, so a true after ClearAll can only come from the default.
  b = [] { return false; };
  c = [] {};
  rw::SeamBase::ClearAll("test-a");
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(b()) << "its stated default";
  EXPECT_TRUE(c);

  int listed = 0;
  for (const rw::SeamBase* s : rw::SeamBase::All())
    if (s == &a || s == &b || s == &c) ++listed;
  // ClearAll empties seams but does not unlist them. Matching by address ignores seams that belong
  // to other code.
  EXPECT_EQ(listed, 3);
  { rw::Seam<void()> gone{"test-a", "four"}; }
  for (const rw::SeamBase* s : rw::SeamBase::All()) EXPECT_STRNE(s->Name(), "four") << "a dead seam leaves the list";
}

TEST(Seam, SkippedSaysTheGapForCallersWithAStandInOfTheirOwn) {
  rw::World world;
  rw::Seam<void()> bell{"test", "the door bell"};
  rw::LogCapture log;
  bell.Skipped();
  bell();
  EXPECT_EQ(log.Count(Skipped), 1);
}

}  // namespace
