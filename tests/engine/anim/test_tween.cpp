/*
 * Runs tweens in a World for a counted number of frames and checks value, completion and lifetime.
 * Each tween call names an owner, a transform, object or component, and returns a handle that can
 * be set up further, asked whether it is active, or killed. Stepping the world is what moves the
 * value and calls back. Frames last 1/60 second, and time scale is shared state, so a test that
 * changes it sets it back.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace rwtest;
using rw::Ease;
namespace Tweens = rw::Tweens;

class TweenTest : public ::testing::Test, public AnimWorld {
 protected:
  rw::SceneObject* Coin = World.CreateObject("Coin");
  // Bound to the coin's transform, so it must stay declared after Coin.
  rw::Transform& T = Coin->GetTransform();
};

TEST_F(TweenTest, OutQuintMoveIsAtTheCurveValueAtKnownTimes) {
  int completed = 0;
  auto tw = Tweens::Move(T, {10, 0, 0}, 1.0f).SetEase(Ease::OutQuint).OnComplete([&] { ++completed; });
  // At 0.25 s OutQuint stands at 1 - 0.75^5, which puts x near 7.63.
  Frames(15);
  EXPECT_NEAR(T.Position().x, 10 * (1 - 0.2373046875f), 1e-3f);
  Frames(15);
  EXPECT_NEAR(T.Position().x, 9.6875f, 1e-3f);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(completed, 0);
  Frames(30);
  EXPECT_FLOAT_EQ(T.Position().x, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  // Further frames must not call the completion again.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CoinFlightOfThreeTenthsOfASecondArrivesOnItsEighteenthFrame) {
  T.SetPosition({0, 0, 0});
  bool arrived = false;
  Tweens::Move(T, {0, 5, 0}, 0.3f).SetEase(Ease::OutQuint).OnComplete([&] { arrived = true; });
  // At 17/18 of the way the distance left is 5 * (1/18)^5, about 0.0000026. That is small but
  // still a float below 5, so only the 18th frame lands and completes.
  Frames(17);
  EXPECT_FALSE(arrived);
  EXPECT_LT(T.Position().y, 5.0f);
  EXPECT_GT(T.Position().y, 4.99f);
  Frames(1);
  EXPECT_TRUE(arrived);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingInTheNextOne) {
  auto* s = Coin->AddComponent<Scripted>();
  s->OnUpdate = [&](Scripted& self) {
    Tweens::MoveLocal(T, {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
    self.OnUpdate = nullptr;
  };
  Frames(1);
  EXPECT_FLOAT_EQ(T.LocalPosition.x, 0);
  // The frame that made the tween left x at 0. This one adds a sixtieth of 6, which is 0.1.
  Frames(1);
  EXPECT_NEAR(T.LocalPosition.x, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenTheTweenStarts) {
  Tweens::MoveLocal(T, {0, 0, 4}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(29);
  EXPECT_FLOAT_EQ(T.LocalPosition.z, 0);
  T.LocalPosition.z = 2;  // moved during the delay: the tween goes from here
  // Frame 45 is 15 frames after the delay of 30, half of the 0.5 s move, so z is midway from 2 to
  // 4. A start taken at creation would give 2.
  Frames(16);
  EXPECT_NEAR(T.LocalPosition.z, 3, 1e-3f);
}

TEST_F(TweenTest, DestroyingTheOwnerKillsItsTweensWithoutCompleting) {
  bool completed = false;
  auto tw = Tweens::Scale(T, 3.0f, 1.0f).OnComplete([&] { completed = true; });
  Frames(10);
  rw::Destroy(Coin);
  EXPECT_FALSE(tw.IsActive()) << "a tween of a destroyed object is over at once";
  // Runs well past the one second duration, so a completion that was merely late would show.
  Frames(100);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyingAnOwningComponentKillsItsValueTween) {
  auto* owner = Coin->AddComponent<Scripted>();
  float value = 0;
  Tweens::Value(*owner, 0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  Frames(30);
  float at = value;
  EXPECT_NEAR(at, 0.5f, 1e-3f);
  // Destroys the component alone. Its object lives on, so the tween must follow the owner it was
  // given.
  rw::Destroy(owner);
  Frames(30);
  EXPECT_FLOAT_EQ(value, at);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
  float scaled = 0, unscaled = 0;
  Tweens::Value(*Coin, 0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::Value(*Coin, 0, 1, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
  rw::Time::SetTimeScale(0);
  Frames(30);
  // Time scale is global, so it goes back to 1 before the checks and before later tests.
  rw::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ColourTweenMovesEveryChannel) {
  glm::vec4 colour{1, 0, 0, 1};
  Tweens::Color(
      *Coin, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {0, 1, 0.5f, 0}, 1.0f)
      .SetEase(Ease::Linear);
  // Halfway, each channel is the mean of its ends: blue goes from 0 to 0.5 and reads 0.25.
  Frames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
  EXPECT_NEAR(colour.g, 0.5f, 1e-3f);
  EXPECT_NEAR(colour.b, 0.25f, 1e-3f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  int completed = 0;
  // The two loops are one trip out and one back, 30 frames each, and completion comes once, after
  // the second.
  Tweens::MoveLocal(T, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, rw::LoopMode::Yoyo).OnComplete([&] {
    ++completed;
  });
  Frames(30);
  EXPECT_NEAR(T.LocalPosition.x, 2, 1e-3f);
  // Frame 45 is halfway through the return, so x is 1 again.
  Frames(15);
  EXPECT_NEAR(T.LocalPosition.x, 1, 1e-3f);
  Frames(15);
  EXPECT_NEAR(T.LocalPosition.x, 0, 1e-3f);
  EXPECT_EQ(completed, 1);
  auto forever = Tweens::Scale(T, 2.0f, 0.25f).SetLoops(-1);
  // 200 frames are more than 13 passes of 15 frames, and a loop count of -1 keeps the tween active
  // through them.
  Frames(200);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, KillCanCompleteAndKillsByOwner) {
  int completed = 0;
  auto a = Tweens::MoveLocal(T, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
  Frames(3);
  // Passing true jumps to the end value and calls the completion.
  a.Kill(true);
  EXPECT_FLOAT_EQ(T.LocalPosition.x, 5);
  EXPECT_EQ(completed, 1);
  Tweens::Scale(T, 2.0f, 1.0f);
  Tweens::RotateEuler(T, {0, 90, 0}, 1.0f);
  // Both tweens were made through the transform, yet the object kills them. The move ended above
  // is not counted.
  EXPECT_EQ(Tweens::Kill(*Coin), 2);
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, WaitCallsBackAfterItsTime) {
  bool called = false;
  Tweens::Wait(*Coin, 0.5f, [&] { called = true; });
  Frames(29);
  EXPECT_FALSE(called);
  Frames(1);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, RotationTakesTheShortArc) {
  Tweens::RotateEuler(T, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  // Half of the quarter turn.
  Frames(30);
  EXPECT_NEAR(T.LocalEulerAngles().y, 45, 0.05f);
}

TEST(TweenWorlds, EachWorldHasItsOwnTweens) {
  {
    // This world ends with the block, while its tween is still running, so the count below would
    // show one left behind.
    rw::World w;
    rw::SceneObject* o = w.CreateObject("A");
    Tweens::Scale(o->GetTransform(), 2.0f, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
  }
  rw::World fresh;
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A looping tween far shorter than the frame's step (a tiny duration, the largest time
// scale) still finishes its frame: the passes are not counted one float at a time forever.
TEST_F(TweenTest, AnEndlessLoopFarShorterThanTheStepEndsItsFrame) {
  rw::Time::SetTimeScale(rw::Time::MaxTimeScale);
  for (float duration : {1e-3f, 1e-6f}) {
    auto tw = Tweens::Move(T, {1, 0, 0}, duration).SetEase(Ease::Linear).SetLoops(-1);
    Frames(3);
    EXPECT_TRUE(tw.IsActive()) << duration;
    // However many passes fit in one step, the position must stay between the two ends of the
    // move.
    EXPECT_GE(T.Position().x, 0.0f);
    EXPECT_LE(T.Position().x, 1.0f);
    tw.Kill();
  }
  // Puts the shared time scale back for the tests that follow.
  rw::Time::SetTimeScale(1);
}
