// The per-frame order: pushing with the pointer, the plane sets and the moving wall,
// pausing, the frame counter and its log lines, and the water staying in its box.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/render/Camera.h"
#include "tests/game/fluid/FluidFixture.h"

using fluidtest::SolverWorld;
using rw::ComputeBackend;

// How far the two backends may drift apart in 100 steps. The start is violent (the
// cubes start under the floor and are thrown up at 60-70 m/s), and sums taken in
// another order (atomic slots within a bucket, the driver's own rounding) grow: two CPU
// runs differ by 3e-4 after 100 steps, CPU and GL by 3e-3 at worst for a few particles
// that crossed a radius or a plane on the other side. Bugs show as differences of the
// order of the radius or the speed.
constexpr float PositionTolerance = 0.02f;
// Held against the single largest difference among all particles, not the average, so one stray
// particle decides it.
constexpr float VelocityTolerance = 5.0f;

namespace {
// The button stays down over the following frames until Release is fed, which is how the tests
// hold a push.
void Hold() { rw::InputFeed::PointerButton(0, true); }
void Release() { rw::InputFeed::PointerButton(0, false); }

// Puts a fixed answer, or a miss when given nullopt, in place of the solver's static pointer ray
// for as long as the object lives. The destructor clears the hook, so a later test does not push
// at this point by accident. Two of these alive at once would share the one hook.
struct RayAt {
  explicit RayAt(std::optional<glm::vec3> hit) {
    Solver::PointerRay = [hit] { return hit; };
  }
  ~RayAt() { Solver::PointerRay = nullptr; }
};
}  // namespace

// The index is read after each frame, and each push moves it on by a block of 100. The eleventh
// push would reach 1100 and wraps to 1100 - 1024 = 76.
TEST(SolverPush, BlocksStartAtHundredsAndWrapToSeventySixOnTheEleventhPush) {
  SolverWorld w;
  RayAt ray(glm::vec3(1, 2, 3));
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.Wiper = true;
    s.paused = true;
  });
  // The start-up frame runs with the button up, so the index must still be 0 before the first
  // push.
  w.Frame();
  EXPECT_EQ(w.S->moveParticleBeginIndex, 0);
  std::vector<int> starts;
  w.Frame(Hold);
  starts.push_back(w.S->moveParticleBeginIndex);
  for (int i = 0; i < 10; ++i) {
    w.Frame();  // still held
    starts.push_back(w.S->moveParticleBeginIndex);
  }
  EXPECT_EQ(starts, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 76}));
  EXPECT_EQ(w.S->renderMat->GetFloat("activeWater"), 1.0f);
  // The highlight goes out and the pushing stops in the very frame of the release, not one frame
  // later.
  w.Frame(Release);
  EXPECT_EQ(w.S->renderMat->GetFloat("activeWater"), 0.0f);
  EXPECT_EQ(w.S->moveParticleBeginIndex, 76) << "no push once released";
}

TEST(SolverPush, PushedBlockSitsAtTheTouchedPointMovingDown) {
  SolverWorld w;
  RayAt ray(glm::vec3(1, 2, 3));
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.Wiper = true;
    s.paused = true;  // so the block is seen where it was put
  });
  w.Frame();
  w.Frame(Hold);
  // The first push fills the block from index 0, so particles 0 to 99 are the moved ones and 100
  // is the first one left alone.
  const auto particles = w.Particles();
  for (int i = 0; i < 100; ++i) {
    const auto& p = particles[static_cast<size_t>(i)];
    EXPECT_EQ(p.pos.y, 2.0f) << i;
    // Ten places 0.5 apart span 4.5, which is 2.25 to either side of the touched point: x runs
    // from -1.25 to 3.25 here.
    EXPECT_LE(std::abs(p.pos.x - 1.0f), 2.25f + 1e-5f) << i;
    EXPECT_LE(std::abs(p.pos.z - 3.0f), 2.25f + 1e-5f) << i;
    EXPECT_EQ(p.vel, glm::vec4(0, -30, 0, 0)) << i;
  }
  EXPECT_NE(particles[100].vel.y, -30.0f) << "only m squared particles move";
  // Ten by ten distinct places, so the block can spread again.
  std::set<std::pair<float, float>> places;
  // The set drops exact duplicates, so two particles put on the same spot would bring the size
  // below 100.
  for (int i = 0; i < 100; ++i)
    places.insert({particles[static_cast<size_t>(i)].pos.x, particles[static_cast<size_t>(i)].pos.z});
  EXPECT_EQ(places.size(), 100u);
}

TEST(SolverPush, TouchedPointIsClampedToTheBoxWithMargins) {
  SolverWorld w;
  // x lies beyond the upper end and y below the lower one, so both directions of the clamp are
  // tried, while z = 3 must come through unchanged.
  RayAt ray(glm::vec3(100, -100, 3));
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.Wiper = true; });
  w.Frame();
  w.Frame(Hold);
  // Physics runs in this test, so the check reads the point handed to the shader and not the
  // particles, which may have moved on since.
  auto pos = w.S->solverShader.GetVectorArray("movePos");
  ASSERT_EQ(pos.size(), 1u);
  // radius is 0.5 after start-up: margins 1 on x, 0.5 on y and z.
  EXPECT_EQ(pos[0], glm::vec4(11, -10.5f, 3, 0));
  EXPECT_EQ(w.S->solverShader.GetVectorArray("moveVel")[0], glm::vec4(0, -30, 0, 0));
}

// Each case has its own scope, so the first world and its ray are gone before the second pair is
// made.
TEST(SolverPush, NothingMovesWithoutWiperOrWhenTheRayMisses) {
  {
    SolverWorld w;
    RayAt ray(glm::vec3(1, 2, 3));
    w.Make(ComputeBackend::Cpu);
    w.Frame();
    w.Frames(1);
    w.Frame(Hold);
    w.Frame();
    EXPECT_EQ(w.S->moveParticleBeginIndex, 0);
    EXPECT_EQ(w.S->renderMat->GetFloat("activeWater"), 0.0f);
  }
  {
    SolverWorld w;
    RayAt ray(std::nullopt);
    w.Make(ComputeBackend::Cpu, [](Solver& s) { s.Wiper = true; });
    w.Frame();
    w.Frame(Hold);
    EXPECT_EQ(w.S->moveParticleBeginIndex, 0);
    EXPECT_EQ(w.S->renderMat->GetFloat("activeWater"), 0.0f);
  }
}

// A plane is stored as its normal and w = -dot(normal, point), so that dot(normal, p) + w is zero
// on the plane and positive on the side the normal points to. For the point (0, 5, 0) and the
// normal (0, -1, 0) the dot product is -5, which gives w = 5.
TEST(SolverPlanes, PlaneEquationFromPointAndNormal) {
  EXPECT_EQ(Solver::GetPlaneEq({0, 5, 0}, {0, -1, 0}), glm::vec4(0, -1, 0, 5));
  EXPECT_EQ(Solver::GetPlaneEq({-20, 3, 7}, {1, 0, 0}), glm::vec4(1, 0, 0, 20));
  EXPECT_EQ(Solver::GetPlaneEq({1, 2, 3}, {0, 0, 1}), glm::vec4(0, 0, 1, -3));
}

TEST(SolverPlanes, XSelectsTheMovingWallThenTheOpenGround) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.numParticles = 2048; });
  w.Frame();
  // In order: floor at y = 0, ceiling at y = 5, the walls at x = -20, x = 20, z = -20 and z = 20,
  // and a seventh slot left at zero. The slot at index 2 is the wall that the next set moves.
  const std::vector<glm::vec4> box = {{0, 1, 0, 0},  {0, -1, 0, 5},  {1, 0, 0, 20}, {-1, 0, 0, 20},
                                      {0, 0, 1, 20}, {0, 0, -1, 20}, {0, 0, 0, 0}};
  EXPECT_EQ(w.S->solverShader.GetVectorArray("planes"), box);
  EXPECT_EQ(w.S->waveTime, 0.0f) << "the box set does not move the wave";

  w.Key("X");
  EXPECT_EQ(w.S->boundsState, 1);
  // The key helper takes two frames, press and release, and each adds a deltaTime of 0.001 to the
  // wave.
  EXPECT_NEAR(w.S->waveTime, 0.002f, 1e-7f) << "one step of deltaTime per frame";

  // Just before 0.2 t = pi/2: the next frame puts the wall at x = 5.
  w.S->waveTime = 7.854f - 0.001f;
  // This frame adds the missing 0.001, so 0.2 * 7.854 = 1.5708 and the sine is at its peak of 1.
  // With the normal (1, 0, 0), a w of -5 means that x must be at least 5.
  w.Frame();
  EXPECT_NEAR(w.S->waveTime, 7.854f, 1e-5f);
  auto planes = w.S->solverShader.GetVectorArray("planes");
  EXPECT_EQ(glm::vec3(planes[2]), glm::vec3(1, 0, 0));
  EXPECT_NEAR(planes[2].w, -5.0f, 1e-3f);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(planes[i], box[i]) << i;
  for (const auto& p : w.Particles()) ASSERT_GE(p.pos.x, 5.0f - 1e-3f) << "the wall pushed every particle past x = 5";

  w.Key("X");
  EXPECT_EQ(w.S->boundsState, 2);
  // Taken after the switch to the open ground, so the comparison at the end shows that the wave
  // stands still in states 2 and 3.
  const float frozen = w.S->waveTime;
  planes = w.S->solverShader.GetVectorArray("planes");
  EXPECT_EQ(planes[0], box[0]);
  EXPECT_EQ(planes[1], box[1]);
  // The floor and the ceiling stay, while the four side walls are zeroed and no longer hold the
  // water in.
  for (int i = 2; i < 7; ++i) EXPECT_EQ(planes[i], glm::vec4(0)) << i;
  w.Key("X");
  EXPECT_EQ(w.S->boundsState, 3) << "never reset";
  EXPECT_EQ(w.S->solverShader.GetVectorArray("planes")[2], glm::vec4(0)) << "above 2 keeps the ground";
  EXPECT_EQ(w.S->waveTime, frozen);
}

// The key is already down when the solver starts, and a single frame runs. The wave gains one step
// of 0.001 although the solver is paused, so pausing does not hold the wall.
TEST(SolverPlanes, XOnTheStartFrameCountsOnce) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame([] { rw::InputFeed::Key("X", true); });  // start-up and first Update in one frame
  EXPECT_EQ(w.S->boundsState, 1);
  EXPECT_NEAR(w.S->waveTime, 0.001f, 1e-7f);
}

// Pausing is checked from both sides: positions and the frame counter must stand still, while
// hashes, cells and the sorted copy must still follow a particle that was moved from outside.
TEST(SolverPause, PausingKeepsHashingButStopsPhysicsAndTheFrameCounter) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu);
  w.Frames(3);
  EXPECT_EQ(w.S->solverFrame, 3);
  w.Key("Space");
  ASSERT_TRUE(w.S->paused);
  const int frame = w.S->solverFrame;  // the press frame already skipped physics
  EXPECT_EQ(frame, 3);
  auto before = w.Particles();
  // Move one particle by hand: the hash of the next frame must follow it.
  before[0].pos = glm::vec4(-7.5f, 3.5f, 12.25f, 0);
  // The edited list also becomes the reference for the loop below, so particle 0 is expected to
  // stay at its new place.
  w.S->particlesBuffer.SetData(before);
  w.Frames(5);
  EXPECT_EQ(w.S->solverFrame, frame);
  const auto after = w.Particles();
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i].pos, before[i].pos) << "no physics while paused";
  const auto hashes = w.Read<uint32_t>(w.S->hashesBuffer);
  const auto cells = w.Read<int32_t>(w.S->hashValueDebugBuffer);
  // Cells are one unit wide and found by rounding down: -7.5 belongs to cell -8, where cutting off
  // the fraction would give -7.
  EXPECT_EQ(glm::ivec3(cells[0], cells[1], cells[2]), glm::ivec3(-8, 3, 12));
  EXPECT_EQ(hashes[0], fluidtest::Bucket({-8, 3, 12}, static_cast<uint32_t>(w.S->HashCount())));
  const auto sorted = w.Read<Solver::Particle>(w.S->sortedBuffer);
  // The place in the sorted order depends on the bucket, so the particle is searched for instead
  // of being expected at index 0.
  EXPECT_TRUE(std::any_of(sorted.begin(), sorted.end(), [&](const auto& p) { return p.pos == before[0].pos; }));

  w.Key("Space");
  EXPECT_FALSE(w.S->paused);
  // The press frame already runs physics again and the release frame adds a second step, so the
  // counter goes from 3 to 5.
  EXPECT_EQ(w.S->solverFrame, frame + 2);
  EXPECT_NE(w.Particles()[0].pos, before[0].pos);
}

TEST(SolverBox, ParticlesNeverLeaveTheBoxOver2000StepsAndFrameTimesAreLogged) {
  SolverWorld w;
  rw::LogCapture log;
  // Two small dense cubes standing on the floor: they collapse and splash outwards.
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.numParticles = 1024;
    s.initSize = 3;
    s.minBounds = {-10, 0, -10};
  });
  // Reads the particles back on each call, so it gives the mean speed at the moment it is called.
  auto meanSpeed = [&] {
    double sum = 0;
    for (const auto& p : w.Particles()) sum += glm::length(glm::vec3(p.vel));
    return sum / w.S->numParticles;
  };
  double early = 0;
  for (int step = 1; step <= 2000; ++step) {
    w.Frame();
    if (step == 100) early = meanSpeed();
    // The box is checked after the first step and then after every hundredth, 21 times in all.
    // Step 1 is included because the start is the roughest moment.
    if (step % 100 != 0 && step != 1) continue;
    for (const auto& p : w.Particles()) {
      ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && std::isfinite(p.pos.z)) << "step " << step;
      // The small margin allows for rounding when a particle is set back onto a plane.
      ASSERT_GE(p.pos.y, -1e-4f) << "below the floor at step " << step;
      ASSERT_LE(p.pos.y, 5 + 1e-4f) << "above the ceiling at step " << step;
      ASSERT_LE(std::abs(p.pos.x), 20 + 1e-4f) << "through a wall at step " << step;
      ASSERT_LE(std::abs(p.pos.z), 20 + 1e-4f) << "through a wall at step " << step;
    }
  }
  EXPECT_EQ(w.S->solverFrame, 2000);
  EXPECT_EQ(log.Count("Avg frame time at #400: "), 1);
  EXPECT_EQ(log.Count("Avg frame time at #1200: "), 1);
  // The total of two rules out lines at other frames, such as 800, 1600 or 2000.
  EXPECT_EQ(log.Count("Avg frame time at #"), 2);
  for (const auto& l : log.Lines()) {
    if (l.Text.rfind("Avg frame time at #", 0) == 0) {
      EXPECT_EQ(l.Text.substr(l.Text.size() - 3), "ms.") << l.Text;
    }
  }
  // The water calms down instead of heating up.
  EXPECT_LT(meanSpeed(), early * 0.8) << "mean speed at step 100 was " << early;
}

TEST(SolverBackends, GlAndCpuAgreeAfter100StepsFromTheSameStart) {
  if (!rw::Compute::GlAvailable()) GTEST_SKIP() << "no OpenGL 4.3 compute here";
  SolverWorld cpu, gl;
  cpu.Make(ComputeBackend::Cpu);
  gl.Make(ComputeBackend::Gl);
  // Without this check a fall back to the processor would compare the processor with itself and
  // pass.
  ASSERT_EQ(gl.S->solverShader.Backend(), ComputeBackend::Gl);
  cpu.Frame();
  gl.Frame();
  {
    const auto a = cpu.Particles(), b = gl.Particles();
    // After a single step the differences have had no time to grow, so the limit is far tighter
    // than after 100. Comparing by index works because the sort writes to a buffer of its own and
    // leaves the order of the particles alone.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_LT(glm::length(glm::vec3(a[i].pos - b[i].pos)), 1e-5f) << i;
  }
  // Starts at 1 because one step has been taken above, which makes 100 in all.
  for (int i = 1; i < 100; ++i) {
    cpu.Frame();
    gl.Frame();
  }
  const auto a = cpu.Particles(), b = gl.Particles();
  float worstPos = 0, worstVel = 0, moved = 0;
  int close = 0;
  double speedA = 0, speedB = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    worstPos = std::max(worstPos, glm::length(glm::vec3(a[i].pos - b[i].pos)));
    worstVel = std::max(worstVel, glm::length(glm::vec3(a[i].vel - b[i].vel)));
    moved = std::max(moved, glm::length(glm::vec3(a[i].vel)));
    // The worst particle may drift further, but 95 percent must stay this close, so a general
    // shift cannot hide behind the looser limits.
    close += glm::length(glm::vec3(a[i].pos - b[i].pos)) < 1e-4f;
    speedA += glm::length(glm::vec3(a[i].vel));
    speedB += glm::length(glm::vec3(b[i].vel));
  }
  EXPECT_NEAR(speedA, speedB, speedA * 1e-3) << "the mean speed of the water";
  EXPECT_GT(moved, 10.0f) << "the water moved, so the comparison means something";
  EXPECT_LT(worstPos, PositionTolerance) << "largest position difference";
  EXPECT_LT(worstVel, VelocityTolerance) << "largest velocity difference";
  EXPECT_GE(close, static_cast<int>(a.size()) * 95 / 100) << "particles within 1e-4 of each other";
  const auto ma = cpu.Read<glm::vec4>(cpu.S->meanBuffer), mb = gl.Read<glm::vec4>(gl.S->meanBuffer);
  int sameCount = 0;
  // w holds a count of neighbours, a whole number, so comparing the floats exactly is sound.
  // Particles near the edge of the radius may fall on either side of it, hence the tenth allowed
  // to differ.
  for (size_t i = 0; i < ma.size(); ++i) sameCount += ma[i].w == mb[i].w;
  EXPECT_GT(sameCount, static_cast<int>(ma.size() * 9 / 10)) << "neighbour counts of the principal-axis pass";
}

TEST(GlFallback, WithoutOpenGl43TheSolverSaysSoOnceAndRunsOnTheCpu) {
  // Only the presence of the variable counts, not its value.
  if (!std::getenv("RW_EXPECT_NO_GL")) GTEST_SKIP() << "runs as its own ctest entry with GL 4.3 hidden";
  // The capture has to start before the first question about OpenGL, or the one notice would be
  // missed. The solver's start-up asks again later, and the count must still be 1.
  rw::LogCapture log;
  EXPECT_FALSE(rw::Compute::GlAvailable());
  EXPECT_EQ(rw::Compute::Resolve(ComputeBackend::Gl), ComputeBackend::Cpu);
  SolverWorld w;
  w.Make(ComputeBackend::Gl);
  w.Frames(3);
  EXPECT_EQ(w.S->solverShader.Backend(), ComputeBackend::Cpu);
  EXPECT_EQ(w.S->particlesBuffer.Backend(), ComputeBackend::Cpu);
  EXPECT_EQ(w.S->solverFrame, 3);
  EXPECT_EQ(log.Count("compute: OpenGL 4.3 compute is not available"), 1);
}

// No RayAt is made here, so the hook is empty and the solver has to find the touched point through
// the camera ray and the colliders.
TEST(SolverPush, WithoutAHookThePushFollowsTheToolsPointerRayIntoThePhysicsScene) {
  SolverWorld w;
  rw::PhysicsServer physics(w.World);
  w.World.CreateObject("Floor", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0, -0.1f, 0};
    // The box is 0.2 high and centred on y = -0.1, so its top face, where the ray lands, is at y =
    // 0.
    o.AddComponent<rw::BoxCollider>()->Size = {40, 0.2f, 40};
  });
  // Straight down from 8 m above (2, 0, 3): the centre of a 640 x 640 screen.
  glm::mat4 view = glm::lookAt(glm::vec3(2, 8, 3.0001f), glm::vec3(2, 0, 3), glm::vec3(0, 0, -1));
  // The aspect ratio of 1 fits the 640 x 640 rectangle passed with the matrices.
  glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  rw::MainCameraRay::SetMatrices(view, proj, {0, 0, 640, 640});
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.Wiper = true;
    s.paused = true;
  });
  w.Frame();
  // The pointer is moved before the button goes down, so the first push already uses the ray
  // through the middle of the screen.
  w.Frame([] {
    rw::InputFeed::PointerMove({320, 320});
    Hold();
  });
  // Comes before the assertions because a failed ASSERT leaves the test at once and would skip
  // this reset of shared state.
  rw::MainCameraRay::SetSource({});
  ASSERT_EQ(w.S->moveParticleBeginIndex, 100);
  const glm::vec4 p = w.S->solverShader.GetVectorArray("movePos")[0];
  EXPECT_NEAR(p.x, 2.0f, 1e-2f);
  EXPECT_NEAR(p.y, 0.0f, 1e-2f);
  EXPECT_NEAR(p.z, 3.0f, 1e-2f);
}

TEST(SolverCamera, WithoutAHookTheMainCameraGivesTheMatrices) {
  SolverWorld w;
  rw::Camera* camera = w.World.CreateObject("Camera")->AddComponent<rw::Camera>();
  camera->GetTransform().LocalPosition = {0, 6, 10};
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame();
  const auto& m = w.S->renderMat->Matrices;
  ASSERT_EQ(m.count("inverseV"), 1u);
  // The inverse view carries the camera's position.
  EXPECT_NEAR(m.at("inverseV")[3].x, 0.0f, 1e-4f);
  // Column 3 of the inverse view is the camera's place in the world, so it must repeat the
  // position set above.
  EXPECT_NEAR(m.at("inverseV")[3].y, 6.0f, 1e-4f);
  EXPECT_NEAR(m.at("inverseV")[3].z, 10.0f, 1e-4f);
  const float aspect = static_cast<float>(rw::Screen::Width()) / static_cast<float>(rw::Screen::Height());
  // The inverse times the first column of the projection gives the first column of the identity.
  // That column depends on the aspect ratio, so a solver using another ratio would fail here.
  EXPECT_NEAR(glm::length(m.at("inverseP") * camera->ProjectionMatrix(aspect)[0] - glm::vec4(1, 0, 0, 0)), 0.0f, 1e-4f);
}
