/*
 * Covers the life of particles in rw::ParticleSystem: emission by rate, burst and hand, motion,
 * ageing, playback control, copying and drawing. Quiet systems have no rate of their own and a
 * fixed seed, so counts follow from what a test sets and how many 1/60 s frames it runs. Settings
 * are written after the component is added but before the first frame. The time scale and the draw
 * sink are global, and tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/fx/ParticleDrawing.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;
using rw::ParticleSystem;

class Particles : public ::testing::Test, public FxWorld {};

TEST_F(Particles, RateEmitsItsCountOverTime) {
  ParticleSystem* ps = Quiet();
  ps->RateOverTime = 30;
  // Longer than the two seconds tested, so nothing dies and the count equals what was emitted.
  ps->StartLifetime = 10;
  Frames(60);
  EXPECT_EQ(ps->ParticleCount(), 30);
  // About 0.117 particles per frame: rounding down each frame would never emit one, while carrying
  // the fraction gives 7 after 60 frames.
  ps->RateOverTime = 7;  // fractions per frame add up
  Frames(60);
  EXPECT_EQ(ps->ParticleCount(), 37);
}

TEST_F(Particles, BurstsFireAtTheirTimesEveryCycle) {
  ParticleSystem* ps = Quiet();
  ps->StartLifetime = 10;
  ps->Duration = 1;
  // Each burst is time, count, repeats and interval: 5 at the start, then 3 at 0.5 s and 3 more at
  // 0.6 s. The total goes 5, 8, 11 and, once the one second cycle begins again, 16.
  ps->Bursts = {{0, 5, 1, 0}, {0.5f, 3, 2, 0.1f}};
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 5);
  Frames(32);  // 0.55 s
  EXPECT_EQ(ps->ParticleCount(), 8);
  Frames(6);  // 0.65 s
  EXPECT_EQ(ps->ParticleCount(), 11);
  Frames(22);  // into the second cycle
  EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem* ps = Quiet();
  ps->StartLifetime = 0.5f;
  ps->Emit(10);
  // 0.5 s is 30 frames: alive after 29, gone with the next.
  Frames(29);
  EXPECT_EQ(ps->ParticleCount(), 10);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, ANonLoopingSystemPlaysUntilItsLastParticleDies) {
  ParticleSystem* ps = Quiet();
  ps->Looping = false;
  ps->Duration = 0.2f;
  ps->RateOverTime = 60;
  ps->StartLifetime = 0.5f;
  // 12 frames are the 0.2 s duration, and 60 per second over 0.2 s makes 12 particles.
  Frames(12);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting()) << "the duration is over";
  int made = ps->ParticleCount();
  EXPECT_EQ(made, 12);
  // The youngest particle was born around frame 12 and lives 30 frames, so the system is finished
  // by frame 42.
  Frames(30);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, GravityPullsDown) {
  ParticleSystem* ps = Quiet();
  // A point shape and zero speed leave gravity as the only source of motion.
  ps->Shape = rw::EmitShape::Point;
  ps->StartSpeed = 0;
  ps->StartLifetime = 5;
  ps->GravityModifier = 1;
  ps->Emit(1);
  Frames(60);
  ASSERT_EQ(ps->ParticleCount(), 1);
  EXPECT_NEAR(ps->Velocities()[0].y, -9.81f, 0.01f);
  // Summing velocity frame by frame can miss the exact -4.905 by about half a frame's worth, 9.81
  // / 120 = 0.08, hence the tolerance of 0.1.
  EXPECT_NEAR(ps->Positions()[0].y, -0.5f * 9.81f, 0.1f);
  EXPECT_FLOAT_EQ(ps->Positions()[0].x, 0);
}

TEST_F(Particles, StartValuesComeFromTheirRanges) {
  ParticleSystem* ps = Quiet();
  // A pair is the minimum and maximum of a range from which each particle draws its own value.
  ps->StartSpeed = {2, 4};
  ps->StartSize = {0.1f, 0.3f};
  ps->StartLifetime = 5;
  ps->Shape = rw::EmitShape::Cone;
  ps->ShapeAngle = 25;
  ps->Emit(200);
  float minSize = 1, maxSize = 0;
  for (int i = 0; i < ps->ParticleCount(); ++i) {
    glm::vec3 v = ps->Velocities()[i];
    float speed = glm::length(v);
    EXPECT_GE(speed, 2 - 1e-4f);
    EXPECT_LE(speed, 4 + 1e-4f);
    // v.z / speed is the cosine of the angle to the axis, so the 25 degrees are measured from the
    // axis to the side of the cone.
    EXPECT_LE(glm::degrees(std::acos(v.z / speed)), 25.01f) << "inside the cone around +Z";
    minSize = std::min(minSize, ps->Sizes()[i]);
    maxSize = std::max(maxSize, ps->Sizes()[i]);
  }
  // 200 draws should come close to both ends of 0.1 to 0.3; a generator stuck in one part of the
  // range would fail here.
  EXPECT_LT(minSize, 0.13f);
  EXPECT_GT(maxSize, 0.27f);
}

TEST_F(Particles, WorldSpaceEmissionFollowsTheObjectsPose) {
  ParticleSystem* ps = Quiet();
  ps->Object().GetTransform().LocalPosition = {5, 1, 0};
  ps->Object().GetTransform().SetLocalEulerAngles({-90, 0, 0});  // +Z now points up
  ps->Shape = rw::EmitShape::Point;
  ps->StartSpeed = 2;
  ps->Emit(1);
  EXPECT_NEAR(ps->Positions()[0].x, 5, 1e-4f);
  EXPECT_NEAR(ps->Velocities()[0].y, 2, 1e-4f);
  // Moves the emitter after the birth; a particle kept in local space would jump along with it.
  ps->Object().GetTransform().LocalPosition = {0, 0, 0};
  Frames(30);
  EXPECT_NEAR(ps->Positions()[0].x, 5, 1e-4f) << "world-space particles stay where they were born";
  // Born at y = 1, then 2 m/s for 30 frames, half a second, adds 1.
  EXPECT_NEAR(ps->Positions()[0].y, 2, 1e-3f);
}

TEST_F(Particles, ColourAndSizeChangeOverLife) {
  ParticleSystem* ps = Quiet();
  ps->StartLifetime = 1;
  ps->StartSize = 0.4f;
  ps->StartColor = {1, 0.5f, 0, 1};
  // The colour over life multiplies the start colour. Halfway through, alpha is 1 * 0.5 and green
  // stays 0.5 * 1; the size is likewise 0.4 * 0.5 = 0.2.
  ps->ColorOverLifetime.Keys = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
  ps->SizeOverLifetime = rw::AnimationCurve::Line(0, 1, 1, 0);
  ps->Emit(1);
  Frames(30);
  ASSERT_EQ(ps->ParticleCount(), 1);
  EXPECT_NEAR(ps->Colors()[0].a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->Colors()[0].g, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->Sizes()[0], 0.2f, 1e-3f);
}

TEST_F(Particles, StopLetsParticlesFinishAndStopClearEndsAtOnce) {
  ParticleSystem* ps = Quiet();
  ps->RateOverTime = 60;
  ps->StartLifetime = 0.5f;
  Frames(10);
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying()) << "its particles still live";
  int left = ps->ParticleCount();
  // The oldest particle is then 15 frames old, half its lifetime, so a changed count could only
  // mean new ones.
  Frames(5);
  EXPECT_EQ(ps->ParticleCount(), left) << "no new ones";
  // 45 frames after the stop the last particle, with its 30 frames of life, is gone and playing
  // ends by itself.
  Frames(40);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  Frames(10);
  EXPECT_TRUE(ps->IsEmitting());
  // With true the living particles are dropped as well, so playing ends without another frame.
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, ClearKeepsAPlayingSystemPlaying) {
  ParticleSystem* ps = Quiet();
  ps->RateOverTime = 60;
  Frames(10);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsPlaying());
  // At 60 per second one frame emits one particle, which shows that emission went on after the
  // clear.
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 1);
}

TEST_F(Particles, ReactivatingRestartsTheEffectFromItsBeginning) {
  ParticleSystem* ps = Quiet();
  ps->StartLifetime = 5;
  // Without looping the burst fires only once per run, so seeing 4 again later means the clock
  // went back to zero.
  ps->Looping = false;
  ps->Bursts = {{0, 4}};
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->Object().SetActive(false);
  // No frame lies between: deactivating clears the particles inside the call.
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Object().SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 4) << "the opening burst again";
}

TEST_F(Particles, PauseFreezesAndTimeScaleZeroStandsStill) {
  ParticleSystem* ps = Quiet();
  ps->RateOverTime = 60;
  Frames(5);
  ps->Pause();
  Frames(5);
  // Five frames at 60 per second gave 5, and neither the pause nor the zero time scale may add to
  // them; the last five frames at normal scale bring the total to 10.
  EXPECT_EQ(ps->ParticleCount(), 5);
  ps->Play();
  rw::Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(ps->ParticleCount(), 5);
  rw::Time::SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(Particles, MaxParticlesCapsTheCount) {
  ParticleSystem* ps = Quiet();
  ps->MaxParticles = 50;
  ps->StartLifetime = 10;
  // The 30 beyond the cap are dropped, not queued for later.
  ps->Emit(80);
  EXPECT_EQ(ps->ParticleCount(), 50);
}

TEST_F(Particles, ACopyOfATemplateStartsWithoutParticles) {
  ParticleSystem* ps = Quiet();
  ps->StartLifetime = 10;
  // Set before the copy is made, since the copy takes over the setting and would otherwise start
  // playing by itself.
  ps->PlayOnAwake = false;
  ps->Emit(20);
  rw::SceneObject* copy = World.Instantiate(ps->Object());
  auto* cps = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(cps->ParticleCount(), 0);
  EXPECT_FALSE(cps->IsPlaying());
  EXPECT_FLOAT_EQ(cps->StartLifetime.Min, 10);
}

TEST_F(Particles, TheDrawSinkGetsEveryVisibleSystemOncePerFrame) {
  std::vector<std::pair<std::string, int>> drawn;
  rw::SetParticleDrawSink([&](const ParticleSystem& p) { drawn.emplace_back(p.Object().Name(), p.ParticleCount()); });
  ParticleSystem* a = Quiet("A");
  ParticleSystem* b = Quiet("B");
  // Active but without particles, so it must not reach the sink.
  Quiet("Empty");
  a->StartLifetime = b->StartLifetime = 10;
  a->Emit(3);
  b->Emit(5);
  Frames(1);
  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"A", 3}, {"B", 5}}));
  drawn.clear();
  b->Object().SetActive(false);
  Frames(2);
  // Two frames, so A appears twice; the inactive B is left out although it still has a component.
  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"A", 3}, {"A", 3}}));
  // The sink holds a reference to the local vector and must be removed before the test returns.
  rw::SetParticleDrawSink({});
  drawn.clear();
  Frames(1);
  EXPECT_TRUE(drawn.empty());
}

// Steps far longer than any frame (a huge time scale, a long simulate call) still end: the
// cycle and rate loops count down a bounded amount, whatever the step.
TEST_F(Particles, AnyFiniteStepEndsWithNoMoreThanTheSystemHolds) {
  struct Case {
    float Duration, Rate, Step;
  };
  // The first case spans 1e16 cycles and the second asks for 1e19 particles, far too many to loop
  // over one at a time; the third step is close to the largest float.
  const Case cases[] = {{1e-3f, 0, 1e13f}, {0.01f, 1e6f, 1e13f}, {1, 30, 3e38f}, {1e-3f, 1e30f, 33.3f}};
  for (const Case& c : cases) {
    ParticleSystem* ps = Quiet();
    ps->Duration = c.Duration;
    ps->RateOverTime = c.Rate;
    ps->StartLifetime = 1e30f;
    // Gives the case with a rate of zero something to emit, so the check for more than no
    // particles holds there too.
    ps->Bursts = {{0, 2, 1, 0}};
    ps->Simulate(c.Step);
    // Starts from the clock and the particles the first huge step left behind.
    ps->Simulate(c.Step);
    EXPECT_LE(ps->ParticleCount(), ps->MaxParticles) << c.Duration << " " << c.Step;
    EXPECT_GT(ps->ParticleCount(), 0) << c.Duration << " " << c.Step;
  }
}

TEST_F(Particles, TheTimeScaleStaysBetweenZeroAndItsMaximum) {
  // NaN fails every ordered comparison, so an ordinary clamp would let it through; it must become
  // 0. Infinity must land on the maximum, written here as the plain number 100.
  const std::pair<float, float> cases[] = {{1e15f, rw::Time::MaxTimeScale}, {NAN, 0}, {-3, 0}, {INFINITY, 100}, {2, 2}};
  for (auto [asked, got] : cases) {
    rw::Time::SetTimeScale(asked);
    EXPECT_EQ(rw::Time::TimeScale(), got) << asked;
  }
  rw::Time::SetTimeScale(1);
}
