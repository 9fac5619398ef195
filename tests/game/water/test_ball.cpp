// Balls of water: a throw flies along the speed curve and lands within 0.4 of the target
// or when its progress reaches 1; straight down it only splashes, from the side it also
// spills; the ball goes half a second after landing. The controller makes a ball on a
// press with none in hand and throws the one in hand on the next press.
#include <glm/geometric.hpp>

#include "engine/fx/ParticleSystem.h"
#include "game/water/WaterBall.h"
#include "game/water/WaterBallControll.h"
#include "tests/game/water/WaterFixture.h"

using namespace watertest;

namespace {

struct Balls : WaterRoom {
  int Splashes = 0, Spills = 0;
  glm::vec3 SplashFacing{0};
  void SetUp() override {
    WaterRoom::SetUp();
    World.RegisterTemplate("Test/Splash", [this](rw::SceneObject&) { ++Splashes; });
    World.RegisterTemplate("Test/Spill", [this](rw::SceneObject&) { ++Spills; });
  }
  WaterBall* Ball(glm::vec3 at) {
    rw::SceneObject* o = rw::Instantiate("Water/Ball");
    o->GetTransform().SetPosition(at);
    auto* ball = o->GetComponent<WaterBall>();
    ball->_SplashPrefab = "Test/Splash";
    ball->_SpillPrefab = "Test/Spill";
    return ball;
  }
  // Template copies are named after their template; the slash keeps Find from seeing them.
  rw::SceneObject* Named(const std::string& name) {
    for (rw::SceneObject* o : World.Roots())
      if (o->Name() == name) return o;
    return nullptr;
  }
};

struct ThrowCase {
  const char* Name;
  glm::vec3 From, To;
  int Spills;
};

TEST_F(Balls, StraightDownOnlySplashesFromTheSideItAlsoSpills) {
  const ThrowCase cases[] = {
      {"straight down", {0.5f, 2, 0.5f}, {0.5f, 0, 0.5f}, 0},
      {"29 degrees off", {0.5f + 2 * std::tan(glm::radians(29.0f)), 2, 0.5f}, {0.5f, 0, 0.5f}, 0},
      {"31 degrees off", {0.5f + 2 * std::tan(glm::radians(31.0f)), 2, 0.5f}, {0.5f, 0, 0.5f}, 1},
      {"from the side", {2, 0.5f, 0}, {0, 0, 0}, 1},
      {"upward", {0, 0, 0}, {0, 0, 2}, 1},
  };
  for (const ThrowCase& c : cases) {
    Splashes = Spills = 0;
    WaterBall* ball = Ball(c.From);
    rw::Handle<rw::SceneObject> held(&ball->Object());
    ball->Throw(c.To);
    Seconds(3);
    EXPECT_EQ(Splashes, 1) << c.Name;
    EXPECT_EQ(Spills, c.Spills) << c.Name;
    EXPECT_FALSE(held) << c.Name << ": the ball is gone after landing";
    for (rw::SceneObject* o : World.Roots())
      if (o->Name() == "Test/Splash" || o->Name() == "Test/Spill") rw::Destroy(o);
    Frame();
  }
}

TEST_F(Balls, TheSplashLiesAtTheTargetFacingTheWayTheBallFlew) {
  WaterBall* ball = Ball({2, 1, 0});
  ball->Throw({0, 0, 0});
  Seconds(2);
  rw::SceneObject* splash = Named("Test/Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_NEAR(glm::distance(splash->GetTransform().Position(), glm::vec3(0)), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(splash->GetTransform().Forward(), glm::vec3(-1, 0, 0)), 1, 1e-4f);
  rw::SceneObject* spill = Named("Test/Spill");
  ASSERT_NE(spill, nullptr);
  EXPECT_NEAR(glm::dot(spill->GetTransform().Forward(), glm::vec3(-1, 0, 0)), 1, 1e-4f);
}

TEST_F(Balls, ItLandsWithinReachOfTheTargetOrWhenProgressReachesOne) {
  struct Case {
    const char* Name;
    rw::AnimationCurve Curve;
    float Speed;
    float LandsBy, NotBefore;  // seconds
    glm::vec3 RestsNear;
  };
  const glm::vec3 from{1, 0.5f, 0}, to{-1, 0.5f, 0};
  const Case cases[] = {
      // Linear at one progress a second: 0.4 short of the target at 0.8 s.
      {"linear", rw::AnimationCurve::Line(0, 0, 1, 1), 1, 0.85f, 0.78f, {-0.6f, 0.5f, 0}},
      // A curve that never leaves the start: it still lands when progress reaches 1.
      {"never moves", rw::AnimationCurve::Constant(0), 1, 1.05f, 0.98f, from},
      {"never moves, twice as fast", rw::AnimationCurve::Constant(0), 2, 0.55f, 0.48f, from},
      // Beyond the curve's range the fraction is clamped: it jumps to the target at once.
      {"overshoots", rw::AnimationCurve::Constant(3), 1, 0.05f, 0, to},
  };
  for (const Case& c : cases) {
    Splashes = 0;
    WaterBall* ball = Ball(from);
    ball->_SpeedCurve = c.Curve;
    ball->_Speed = c.Speed;
    ball->Throw(to);
    float t = 0;
    while (!ball->Landed() && t < 3) {
      Frame();
      t += rwtest::FrameDt;
    }
    EXPECT_TRUE(ball->Landed()) << c.Name;
    EXPECT_LE(t, c.LandsBy) << c.Name;
    EXPECT_GE(t, c.NotBefore) << c.Name;
    EXPECT_NEAR(glm::distance(ball->GetTransform().Position(), c.RestsNear), 0, 0.05f) << c.Name;
    EXPECT_EQ(Splashes, 1) << c.Name << ": the splash is at the target all the same";
    EXPECT_FALSE(ball->_WaterBallParticleSystem->IsPlaying()) << c.Name;
    EXPECT_EQ(ball->_WaterBallParticleSystem->ParticleCount(), 0) << c.Name << ": its drops are cleared";
    Seconds(1);
  }
}

TEST_F(Balls, AThrowStopsTheFlightBeforeIt) {
  WaterBall* ball = Ball({0, 1, 0});
  ball->_SpeedCurve = rw::AnimationCurve::Line(0, 0, 1, 1);
  ball->_Speed = 0.5f;
  ball->Throw({2, 1, 0});
  Seconds(0.5f);
  const glm::vec3 midway = ball->GetTransform().Position();
  ball->Throw({midway.x, 1, 3});
  Seconds(3);
  ASSERT_EQ(Splashes, 1) << "one landing: the first flight ended with the second throw";
}

// The press that makes a ball and the press that throws it.
TEST_F(Balls, APressMakesABallWhenNoneIsHeldAndThrowsTheOneHeld) {
  rw::SceneObject* hand = World.CreateObject("Hand");
  rw::SceneObject* point = World.CreateObject("CreationPoint");
  point->GetTransform().SetPosition({1.5f, 0.7f, -1});
  auto* control = hand->AddComponent<WaterBallControll>();
  control->_CreationPoint.Reset(point);
  control->WaterBallPrefab = "Water/Ball";

  Press(Pixel(-1, 1));
  Release();
  EXPECT_EQ(Count<WaterBall>(), 0) << "nothing while _update is off";

  control->_update = true;
  Press(Pixel(-1, 1));
  Release();
  ASSERT_TRUE(control->WaterBallCreated()) << "the first press makes a ball";
  WaterBall* first = control->waterBall.Get();
  EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1.5f, 0.7f, -1)) << "at the creation point";
  first->_SplashPrefab = "Test/Splash";
  first->_SpillPrefab = "Test/Spill";
  Seconds(0.5f);
  EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1.5f, 0.7f, -1)) << "a made ball waits to be thrown";

  Press(Pixel(-1, 1));
  Release();
  EXPECT_FALSE(control->WaterBallCreated()) << "the thrown ball has left the hand";
  EXPECT_EQ(Count<WaterBall>(), 1) << "the throw made no second ball";
  Seconds(1.5f);
  EXPECT_EQ(Splashes, 1);
  EXPECT_EQ(Count<WaterBall>(), 0);

  Press(Pixel(0, 0));
  Release();
  EXPECT_TRUE(control->WaterBallCreated()) << "and the next press makes a new one";
}

}  // namespace
