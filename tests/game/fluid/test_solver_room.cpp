// Room scale: the scaled radii and walls, the keep-out block, friction and the speed cap,
// and water poured into play and drained out of it, on each backend.

#include <gtest/gtest.h>

#include "tests/game/fluid/FluidFixture.h"

using fluidtest::SolverWorld;
using rw::ComputeBackend;

namespace {

// A 10 cm kernel in a 2 x 2 m room with a 0.8 m block in the middle, water's numbers.
void Room(Solver& s) {
  s.numParticles = 1024;
  s.radius = 0.1f;
  s.unitScale = 0.1f;
  s.particleRenderSize = 0.05f;
  s.restDensity = 1000;
  s.mass = 0.125f;
  s.gasConstant = 9;
  s.viscosity = 0.2f;
  s.deltaTime = 0.012f;
  s.minBounds = {-1, 0, -1};
  s.maxBounds = {1, 1, 1};
  s.wallsMin = {-1, 0, -1};
  s.wallsMax = {1, 1, 1};
  s.keepOut = true;
  s.keepOutMin = {-0.4f, -1, -0.4f};
  s.keepOutMax = {0.4f, 0.08f, 0.4f};
  s.planeFriction = 0.3f;
  s.maxSpeed = 1;
  s.activeParticles = 0;
}

bool InBlock(const glm::vec3& p) {
  return p.x > -0.4f + 1e-4f && p.x < 0.4f - 1e-4f && p.z > -0.4f + 1e-4f && p.z < 0.4f - 1e-4f && p.y < 0.08f;
}

}  // namespace

TEST(SolverRoom, UnitScaleScalesTheSettledRadiiAndTheWallsMakeTheBoxSet) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, Room);
  w.Frame();
  EXPECT_FLOAT_EQ(w.S->radius, 0.05f);
  EXPECT_FLOAT_EQ(w.S->solverShader.GetFloat("radius"), 0.1f);
  EXPECT_FLOAT_EQ(w.S->solverShader.GetFloat("radiusSqr"), 0.01f);
  EXPECT_FLOAT_EQ(w.S->particleRenderSize, 0.025f);
  EXPECT_FLOAT_EQ(w.S->renderMat->GetFloat("radius"), 0.0125f);
  EXPECT_NEAR(w.S->solverShader.GetFloat("poly6Coeff"), 315.0f / (201.06194f * 1e-9f), 1e3f);
  const auto planes = w.S->solverShader.GetVectorArray("planes");
  ASSERT_EQ(planes.size(), 7u);
  EXPECT_EQ(planes[1], glm::vec4(0, -1, 0, 1));
  EXPECT_EQ(planes[2], glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(planes[5], glm::vec4(0, 0, -1, 1));
}

TEST(SolverRoom, PouredWaterComesIntoPlayAndDrainedWaterLeavesIt) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, Room);
  w.Frame();
  EXPECT_EQ(w.S->ActiveCount(), 0);
  EXPECT_EQ(w.S->solverShader.GetInt("numParticles"), 0);
  w.S->Pour({0.7f, 0.1f, 0}, {0.5f, 0, 0}, 4);
  w.S->Pour({-0.7f, 0.1f, 0}, {-0.5f, 0, 0}, 4);
  EXPECT_EQ(w.S->ActiveCount(), 32);
  EXPECT_EQ(w.S->solverShader.GetInt("numParticles"), 32);
  EXPECT_EQ(w.Read<uint32_t>(w.S->sphereInstancedArgsBuffer)[1], 32u) << "the draws take the particles in play";
  EXPECT_EQ(w.Read<uint32_t>(w.S->quadInstancedArgsBuffer)[1], 32u);
  auto p = w.Particles();
  EXPECT_NEAR(p[0].pos.x, 0.7f - 1.5f * 0.05f, 1e-5f) << "a 4 x 4 sheet half a radius apart, centred";
  EXPECT_NEAR(p[15].pos.z, 1.5f * 0.05f, 1e-5f);
  EXPECT_NEAR(p[16].pos.x, -0.7f - 1.5f * 0.05f, 1e-5f);
  EXPECT_EQ(p[16].vel.x, -0.5f);

  w.Frames(10);
  EXPECT_EQ(w.S->solverFrame, 10);
  p = w.Particles();
  for (int i = 32; i < 1024; ++i)  // out of play: where start-up put them
    ASSERT_EQ(p[static_cast<size_t>(i)].vel, glm::vec4(0)) << i;

  w.S->Drain(20);
  EXPECT_EQ(w.S->ActiveCount(), 12);
  EXPECT_EQ(w.Read<uint32_t>(w.S->quadInstancedArgsBuffer)[1], 12u);
  w.S->Drain(50);
  EXPECT_EQ(w.S->ActiveCount(), 0);
  w.Frames(3);
  EXPECT_EQ(w.S->solverFrame, 10) << "nothing in play, nothing simulated";
}

TEST(SolverRoom, OncePlayIsFullAPourTakesTheLongestPouredParticles) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    Room(s);
    s.numParticles = 40;
  });
  w.Frame();
  w.S->Pour({0.7f, 0.1f, 0}, {}, 4);
  w.S->Pour({0.7f, 0.1f, 0.3f}, {}, 4);
  w.S->Pour({0.7f, 0.1f, -0.3f}, {}, 4);  // 48 wanted, 40 held: the sheet wraps onto 0..7
  EXPECT_EQ(w.S->ActiveCount(), 40);
  auto p = w.Particles();
  EXPECT_NEAR(p[0].pos.z, -0.3f + 0.5f * 0.05f, 1e-5f);
  w.S->Pour({-0.7f, 0.1f, 0}, {}, 2);
  p = w.Particles();
  EXPECT_NEAR(p[0].pos.z, -0.3f + 0.5f * 0.05f, 1e-5f) << "the wrapped part of the last sheet stays";
  EXPECT_NEAR(p[8].pos.x, -0.7f - 0.5f * 0.05f, 1e-5f) << "the ring goes on after the wrapped part";
  EXPECT_NEAR(p[11].pos.x, -0.7f + 0.5f * 0.05f, 1e-5f);
  EXPECT_NEAR(p[12].pos.x, 0.7f - 1.5f * 0.05f, 1e-5f) << "the next is still the first sheet's";
  EXPECT_EQ(w.S->ActiveCount(), 40);
}

// Onto the block and either side of it, thrown hard across the room.
void PourOntoTheBlock(Solver& s) {
  for (int k = 0; k < 16; ++k) s.Pour({-0.3f + 0.04f * k, 0.05f, 0.1f * (k % 5) - 0.2f}, {3, -1, 2}, 4);
}

class SolverRoomBackends : public ::testing::TestWithParam<ComputeBackend> {};

// Few frames: the graphics backend on a software driver takes a fifth of a second each.
TEST_P(SolverRoomBackends, WaterPouredOntoTheBlockIsPutBesideItWithinTheWallsAtCappedSpeed) {
  if (GetParam() == ComputeBackend::Gl && !rw::Compute::GlAvailable()) GTEST_SKIP() << "no OpenGL 4.3 here";
  SolverWorld w;
  w.Make(GetParam(), Room);
  w.Frame();
  PourOntoTheBlock(*w.S);
  ASSERT_EQ(w.S->ActiveCount(), 256);
  w.Frames(30);
  const auto all = w.Particles();
  for (int i = 0; i < 256; ++i) {
    const glm::vec3 x(all[static_cast<size_t>(i)].pos);
    ASSERT_FALSE(InBlock(x)) << i << ": " << x.x << " " << x.y << " " << x.z;
    ASSERT_TRUE(x.x >= -1 - 1e-4f && x.x <= 1 + 1e-4f && x.z >= -1 - 1e-4f && x.z <= 1 + 1e-4f && x.y >= -1e-4f);
    ASSERT_LE(glm::length(glm::vec3(all[static_cast<size_t>(i)].vel)), 1.0f + 1e-4f) << i;
  }
}

// Not fluidtest::Backends(): probing for GL while tests register would spend the
// fallback's one log line before the fallback test listens for it.
INSTANTIATE_TEST_SUITE_P(Backends, SolverRoomBackends, ::testing::Values(ComputeBackend::Cpu, ComputeBackend::Gl),
                         fluidtest::BackendParamName);

TEST(SolverRoom, FrictionOnTheBoardsBringsTheWaterToRest) {
  float speeds[2] = {0, 0};
  for (float friction : {0.0f, 0.3f}) {
    SolverWorld w;
    w.Make(ComputeBackend::Cpu, [friction](Solver& s) {
      Room(s);
      s.planeFriction = friction;
      s.keepOut = false;
    });
    w.Frame();
    PourOntoTheBlock(*w.S);
    w.Frames(240);
    const auto all = w.Particles();
    float& fastest = speeds[friction > 0 ? 1 : 0];
    for (int i = 0; i < 256; ++i) fastest = std::max(fastest, glm::length(glm::vec3(all[static_cast<size_t>(i)].vel)));
  }
  EXPECT_LT(speeds[1], 0.2f);
  EXPECT_GT(speeds[0], speeds[1] * 2) << "without friction the water still glides";
}
