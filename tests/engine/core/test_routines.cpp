/*
 * Checks when coroutines and delayed calls owned by a component run, and what ends them.
 * StartRoutine runs a body up to its first wait, and the ticks made by Frames and Seconds resume
 * it from there. Waiter's routines leave traces in Steps and Finished, so an ended routine shows
 * as a count that no longer rises or a flag that stays false.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/HookRecorder.h"

using namespace rwtest;

namespace {

// Counts how far a routine got, so a test can tell where it stopped.
class Waiter : public rw::Component {
  RW_COMPONENT(Waiter)
  int Steps = 0;
  // Set after the last wait, so a routine that is ended early leaves it false.
  bool Finished = false;

  rw::Routine EverySecond(int n) {
    for (int i = 0; i < n; ++i) {
      co_await rw::WaitSeconds(1.0f);
      ++Steps;
    }
    Finished = true;
  }
  rw::Routine EveryFrame() {
    for (;;) {
      // Counts before it waits, so the first step is taken within StartRoutine itself.
      ++Steps;
      co_await rw::WaitNextFrame();
    }
  }
  rw::Routine Realtime(float s) {
    co_await rw::WaitSecondsRealtime(s);
    Finished = true;
  }
  rw::Routine Until(const bool* flag) {
    // Reads the flag through the pointer at each test, so the caller's variable must outlive the
    // routine.
    co_await rw::WaitUntil([flag] { return *flag; });
    Finished = true;
  }
};

}  // namespace

class Routines : public ::testing::Test, public WorldTest {
 protected:
  Waiter* MakeWaiter() { return World.CreateObject("W")->AddComponent<Waiter>(); }
  // The scale is global, so a test that ends with it at 0 would freeze the next one.
  void TearDown() override { rw::Time::SetTimeScale(1); }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenResumeAfterUpdate) {
  Journal j;
  Recorder* r = Make(j, "A");
  // The lambda stays a named local because its captures live in the closure and not in the
  // coroutine frame; a temporary would be gone when the routine resumes.
  auto body = [&]() -> rw::Routine {
    j.push_back("routine begins");
    co_await rw::WaitNextFrame();
    j.push_back("routine resumes");
    co_await rw::WaitEndOfFrame();
    j.push_back("end of frame");
  };
  r->StartRoutine(body());
  EXPECT_EQ(j.back(), "routine begins");
  j.clear();
  Frames();
  EXPECT_EQ(j, (Journal{"A.Start", "A.Update", "routine resumes", "A.LateUpdate", "end of frame"}));
}

TEST_F(Routines, ScaledWaitsCountGameSeconds) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->EverySecond(3));
  Seconds(0.99f);
  EXPECT_EQ(w->Steps, 0);
  // The clock now stands at 1.99 s, just short of the second wait's end, and the next stretch
  // takes it past the third.
  Seconds(1.0f);
  EXPECT_EQ(w->Steps, 1);
  Seconds(2.1f);
  EXPECT_EQ(w->Steps, 3);
  EXPECT_TRUE(w->Finished);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  Waiter* scaled = MakeWaiter();
  Waiter* real = MakeWaiter();
  scaled->StartRoutine(scaled->EverySecond(1));
  real->StartRoutine(real->Realtime(1.0f));
  rw::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(scaled->Steps, 0);
  EXPECT_TRUE(real->Finished);
  rw::Time::SetTimeScale(1);
  // The frozen five seconds count for nothing, so the scaled wait still needs its whole second.
  Seconds(1.05f);
  EXPECT_EQ(scaled->Steps, 1);
}

TEST_F(Routines, DestroyingTheOwnerEndsThemSilently) {
  Waiter* w = MakeWaiter();
  rw::Handle<Waiter> h(w);
  w->StartRoutine(w->EveryFrame());
  Frames(3);
  // One step came at the start and one in each of the three frames.
  EXPECT_EQ(w->Steps, 4);
  rw::Destroy(&w->Object());
  Frames(3);
  // The handle is asked here because w points to a destroyed component by now.
  EXPECT_FALSE(h);
  EXPECT_EQ(World.GetScheduler().RunningCount(), 0);
}

TEST_F(Routines, DeactivationEndsThemAndReactivationDoesNotResume) {
  Waiter* w = MakeWaiter();
  w->StartRoutine(w->EverySecond(5));
  Seconds(1.05f);
  ASSERT_EQ(w->Steps, 1);
  w->Object().SetActive(false);
  // Both calls come without a frame in between, so even the shortest deactivation has to end the
  // routine.
  w->Object().SetActive(true);
  Seconds(3);
  EXPECT_EQ(w->Steps, 1);
  EXPECT_FALSE(w->Finished);
}

TEST_F(Routines, DelayedCallsSurviveDeactivationButNotDestruction) {
  Waiter* w = MakeWaiter();
  int fired = 0;
  w->Invoke("Later", 0.5f, [&] { ++fired; });
  w->Object().SetActive(false);
  Seconds(0.6f);
  EXPECT_EQ(fired, 1);

  Waiter* gone = MakeWaiter();
  gone->Invoke("Later", 0.5f, [&] { ++fired; });
  rw::Destroy(&gone->Object());
  Seconds(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(Routines, RepeatingCallsAndCancel) {
  Waiter* w = MakeWaiter();
  int fired = 0;
  w->InvokeRepeating("Tick", 0.1f, 0.25f, [&] { ++fired; });
  Seconds(1.0f);  // at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(fired, 4);
  EXPECT_TRUE(w->IsInvoking("Tick"));
  w->CancelInvoke("Tick");
  // The next call was due at 1.1 s, so a cancel that failed would show in this second.
  Seconds(1.0f);
  EXPECT_EQ(fired, 4);
  EXPECT_FALSE(w->IsInvoking("Tick"));
}

TEST_F(Routines, StopAllAndWaitForAnotherRoutine) {
  Waiter* w = MakeWaiter();
  bool flag = false;
  rw::RoutineId until = w->StartRoutine(w->Until(&flag));
  bool afterOther = false;
  auto watcher = [&]() -> rw::Routine {
    co_await rw::WaitRoutine(until);
    afterOther = true;
  };
  Waiter* other = MakeWaiter();
  other->StartRoutine(watcher());
  Frames(3);
  EXPECT_FALSE(afterOther);
  flag = true;
  // The first routine has to end before the one waiting for its id can go on, so two frames leave
  // room for both.
  Frames(2);
  EXPECT_TRUE(w->Finished);
  EXPECT_TRUE(afterOther);

  w->StartRoutine(w->EveryFrame());
  w->StartRoutine(w->EverySecond(3));
  w->StopAllRoutines();
  // Read after the stop, because EveryFrame already counted one step when it started.
  const int steps = w->Steps;
  Seconds(2);
  EXPECT_EQ(w->Steps, steps);
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectEndsCleanly) {
  Waiter* w = MakeWaiter();
  bool after = false;
  auto selfDestruct = [&, w]() -> rw::Routine {
    co_await rw::WaitNextFrame();
    // The routine destroys its owner while it is running itself, so its frame must last until the
    // next co_await; nothing after that wait may run.
    rw::Destroy(&w->Object());
    co_await rw::WaitNextFrame();
    after = true;
  };
  w->StartRoutine(selfDestruct());
  Frames(4);
  EXPECT_FALSE(after);
  EXPECT_EQ(World.ObjectCount(), 0u);
}
