/*
 * Plays small hand-made clips on objects in a World and checks pose, events and current state
 * after a counted number of frames. The fixture gives each test a Panel with an Animator and a
 * Listener; a test adds states, starts one and steps with Frames. The expected numbers follow from
 * a step of 1/60 second, so 30 frames are half a second of a clip at speed 1. Bendable receives
 * float tracks and Listener receives the events that clips send.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace rwtest;
using rw::AnimationClip;
using rw::Animator;
using rw::AnimChannel;

namespace {
struct Bendable : rw::Component, rw::AnimatedProperties {
  RW_COMPONENT(Bendable)
  float Angle = 0;
  bool SetAnimatedFloat(const std::string& p, float v) override {
    // Returning false says that the property is not one of this component's, and leaves Angle as
    // it was.
    if (p != "Angle") return false;
    Angle = v;
    return true;
  }
};

struct Listener : rw::Component, rw::AnimationEventReceiver {
  RW_COMPONENT(Listener)
  std::vector<std::string> Heard;
  bool DestroyOnEnd = false;
  void OnAnimationEvent(const std::string& name) override {
    Heard.push_back(name);
    // The name is recorded first, then the object that owns this listener is destroyed from inside
    // its own callback.
    if (DestroyOnEnd && name == "End") rw::Destroy(&Object());
  }
};

// Over one second, height goes from 0 to 2 and width from 1 to 3, with events at the middle and
// the end. At 0.5 s the pose is therefore height 1 and width 2.
std::shared_ptr<AnimationClip> OpenClip() {
  auto c = std::make_shared<AnimationClip>("Open");
  c->Track("", AnimChannel::PositionY, rw::AnimationCurve::Line(0, 0, 1, 2));
  c->Track("", AnimChannel::ScaleX, rw::AnimationCurve::Line(0, 1, 1, 3));
  c->Event(0.5f, "Half").Event(1.0f, "End");
  return c;
}
}  // namespace

// The World comes from a base class and so exists before the members below are initialised. Panel
// has to stay declared before the two components that are added to it.
class AnimatorTest : public ::testing::Test, public AnimWorld {
 protected:
  rw::SceneObject* Panel = World.CreateObject("Panel");
  Animator* Anim = Panel->AddComponent<Animator>();
  Listener* Ears = Panel->AddComponent<Listener>();
};

TEST_F(AnimatorTest, PlaysAStateAndReachesItsKeyframes) {
  auto closed = std::make_shared<AnimationClip>("Closed");
  closed->Track("", AnimChannel::PositionY, rw::AnimationCurve::Constant(-1));
  Anim->AddState("Closed", closed);
  Anim->AddState("Open", OpenClip());
  Anim->Play("Open");
  Frames(30);
  EXPECT_NEAR(Panel->GetTransform().LocalPosition.y, 1.0f, 1e-3f);
  EXPECT_NEAR(Panel->GetTransform().LocalScale.x, 2.0f, 1e-3f);
  EXPECT_EQ(Ears->Heard, (std::vector<std::string>{"Half"}));
  Frames(30);
  EXPECT_FLOAT_EQ(Panel->GetTransform().LocalPosition.y, 2.0f);
  EXPECT_TRUE(Anim->IsStateFinished());
  // Another half second past the end shows that neither event is sent again.
  Frames(30);
  EXPECT_EQ(Ears->Heard, (std::vector<std::string>{"Half", "End"})) << "each event once";
  EXPECT_FLOAT_EQ(Panel->GetTransform().LocalPosition.y, 2.0f) << "a finished state holds its last pose";
}

TEST_F(AnimatorTest, AStateFlowsIntoItsNextStateAndLoopsThere) {
  // Half a second long and looping, with an event at time 0 that is heard on entry and again at
  // each wrap.
  auto idle = std::make_shared<AnimationClip>("Idle", 0.5f, true);
  idle->Track("", AnimChannel::RotationY, rw::AnimationCurve::Line(0, 0, 0.5f, 90));
  idle->Event(0, "Loop");
  Anim->AddState("Open", OpenClip(), 2.0f, "Idle");
  Anim->AddState("Idle", idle);
  Anim->Play("Open");
  Frames(30);  // twice the speed: the one-second clip is over
  EXPECT_TRUE(Anim->IsInState("Idle"));
  // 15 frames are 0.25 s, half of the 0.5 s loop, so the turn is at 45 of 90 degrees.
  Frames(15);
  EXPECT_NEAR(Panel->GetTransform().LocalEulerAngles().y, 45, 0.1f);
  // In Idle 75 frames have now run, 1.25 s or 2.5 passes. Normalised time keeps counting across
  // the wraps instead of going back to 0.
  Frames(60);
  EXPECT_EQ(std::count(Ears->Heard.begin(), Ears->Heard.end(), "Loop"), 3) << "entry and two wraps";
  EXPECT_NEAR(Anim->NormalizedTime(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndStayUntilUsed) {
  auto closed = std::make_shared<AnimationClip>("Closed");
  // Open stays between 0 and 2, so a height of -1 can come only from Closed.
  closed->Track("", AnimChannel::PositionY, rw::AnimationCurve::Constant(-1));
  Anim->AddState("Open", OpenClip());
  Anim->AddState("Closed", closed);
  Anim->AddTrigger("Close", "Open", "Closed");
  Anim->AddTrigger("Reopen", "Closed", "Open");
  Anim->Play("Open");
  Frames(10);
  Anim->SetTrigger("Reopen");  // not from Open: waits
  Anim->SetTrigger("Close");
  // Reopen is already waiting, yet this frame ends in Closed: one frame makes one move, and the
  // next makes the other.
  Frames(1);
  EXPECT_TRUE(Anim->IsInState("Closed"));
  EXPECT_FLOAT_EQ(Panel->GetTransform().LocalPosition.y, -1) << "the new state shows at once";
  Frames(1);
  EXPECT_TRUE(Anim->IsInState("Open")) << "the waiting trigger fires once its state is reached";
  Anim->SetTrigger("Close");
  Anim->ResetTrigger("Close");
  Frames(1);
  EXPECT_TRUE(Anim->IsInState("Open"));
}

TEST_F(AnimatorTest, EnablingRestartsTheDefaultStateAndDisablingFreezesThePose) {
  // Play is not called in this test. Switching the animator on is what starts Land, its one state.
  rw::SceneObject* rug = World.CreateObject("Rug", nullptr, [](rw::SceneObject& o) {
    auto* a = o.AddComponent<Animator>();
    a->AddState("Land", OpenClip());
    a->SetEnabled(false);  // switched on when the rug should land
  });
  Frames(30);
  EXPECT_FLOAT_EQ(rug->GetTransform().LocalPosition.y, 0);
  auto* a = rug->GetComponent<Animator>();
  a->SetEnabled(true);
  Frames(30);
  EXPECT_NEAR(rug->GetTransform().LocalPosition.y, 1.0f, 1e-3f);
  a->SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(rug->GetTransform().LocalPosition.y, 1.0f, 1e-3f);
  a->SetEnabled(true);  // starts over
  Frames(1);
  // One frame from the start gives 2 * 1/60. Going on from the frozen pose would give a little
  // over 1.
  EXPECT_NEAR(rug->GetTransform().LocalPosition.y, 2.0f / 60, 1e-4f);
  a->SetEnabled(false);
  a->SetEnabled(true);  // off and on within a frame must not double the speed
  // At double speed the rug would be at 2 after these 30 frames.
  Frames(30);
  EXPECT_NEAR(rug->GetTransform().LocalPosition.y, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, ChildTracksPropertiesAndVisibility) {
  rw::SceneObject* lid = World.CreateObject("Lid", Panel);
  rw::SceneObject* sparkle = World.CreateObject("Sparkle", lid);
  auto* bend = lid->AddComponent<Bendable>();
  auto clip = std::make_shared<AnimationClip>("Unroll");
  // Track paths are relative to the animator's object: an empty path is the object itself, and a
  // slash steps down to a child.
  clip->FloatTrack("Lid", "Angle", rw::AnimationCurve::Line(0, 360, 1, 0));
  clip->Track("Lid/Sparkle", AnimChannel::Active, rw::AnimationCurve{{0, 0}, {0.5f, 1}});
  // No object matches this path, and the other tracks must still play.
  clip->Track("Missing/Child", AnimChannel::PositionX, rw::AnimationCurve::Constant(5));
  Anim->AddState("Unroll", clip);
  Anim->Play("Unroll");
  Frames(1);
  // After 1/60 s the angle has dropped by 6 of 360 degrees.
  EXPECT_NEAR(bend->Angle, 354, 1e-3f);
  EXPECT_FALSE(sparkle->ActiveSelf());
  // At frame 29 a blended value would be about 0.97, yet the child must stay hidden until the key
  // at 0.5 s.
  Frames(28);
  EXPECT_FALSE(sparkle->ActiveSelf()) << "visibility switches at its key, not halfway";
  Frames(1);
  EXPECT_TRUE(sparkle->ActiveSelf());
  EXPECT_NEAR(bend->Angle, 180, 1e-2f);
}

TEST_F(AnimatorTest, UnknownStatesAreReportedAndChangeNothing) {
  rw::LogCapture log;
  Anim->AddState("Open", OpenClip());
  Anim->Play("Open");
  Anim->Play("FilterOptionCloseAnim");
  EXPECT_TRUE(Anim->IsInState("Open"));
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "animator: Panel has no state 'FilterOptionCloseAnim'"));
}

TEST_F(AnimatorTest, AnEventMayDestroyTheAnimatedObject) {
  Ears->DestroyOnEnd = true;
  int called = 0;
  Anim->OnEvent("Half", [&] { ++called; });
  // At speed 4 the clip lasts 15 frames, so End destroys the panel well within the 20 frames
  // below.
  Anim->AddState("Open", OpenClip(), 4.0f);
  Anim->Play("Open");
  Frames(20);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(World.Find("Panel"), nullptr);
}

TEST_F(AnimatorTest, ACopyOfATemplatePlaysOnItsOwn) {
  Anim->AddState("Open", OpenClip());
  rw::SceneObject* copy = World.Instantiate(*Panel);
  auto* copyAnim = copy->GetComponent<Animator>();
  ASSERT_NE(copyAnim, nullptr);
  EXPECT_TRUE(copyAnim->HasState("Open"));
  // The copy starts without a call to Play. The wide tolerance leaves room for one frame of 2/60,
  // about 0.033.
  Frames(30);
  EXPECT_NEAR(copy->GetTransform().LocalPosition.y, 1.0f, 0.05f);
  // Starts Panel's clip at its middle, height 1, so a single frame brings it to 1 + 2/60 whatever
  // the copy is doing.
  Anim->Play("Open", 0.5f);
  Frames(1);
  EXPECT_NEAR(Panel->GetTransform().LocalPosition.y, 1.0f + 2.0f / 60, 1e-3f);
}
