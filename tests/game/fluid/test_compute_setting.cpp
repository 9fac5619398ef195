// Which backend runs when the scene does not say: the setting, else the driver decides.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/fluid/ComputeImpl.h"
#include "tests/game/fluid/FluidFixture.h"

using rw::ComputeBackend;

// Checks which compute backend is chosen when nothing names one, and that programs load by name
// with their kernels in a fixed order. The first test derives the expected backend from what the
// graphics driver reports, then lets a solver load its own program and compares the two. The other
// tests only load programs on the CPU backend, so they need no graphics driver.
TEST(ComputeSetting, UnsetTakesTheGraphicsProcessorUnlessItsDriverIsSoftware) {
  if (std::getenv("RW_COMPUTE_BACKEND")) GTEST_SKIP() << "the environment sets the backend";
  const ComputeBackend expected =
      rw::Compute::GlAvailable() && !rw::detail::GlIsSoftware() ? ComputeBackend::Gl : ComputeBackend::Cpu;
  EXPECT_EQ(rw::Compute::PreferredBackend(), expected);

  // A solver whose scene leaves the program empty loads it on that backend.
  rw::World world;
  // Done by hand because this test does not use SolverWorld, which resets the input itself.
  rw::InputFeed::Reset();
  Solver* s = world.CreateObject("Water")->AddComponent<Solver>();
  s->paused = true;
  world.Tick(1.0f / 60.0f);
  ASSERT_TRUE(s->IsRunning());
  EXPECT_EQ(s->solverShader.Name(), "FluidSolver");
  EXPECT_EQ(s->solverShader.Backend(), expected);
  EXPECT_EQ(s->particlesBuffer.Backend(), expected);
}

TEST(ComputeSetting, UnknownProgramLoadsAsNullWithALogLine) {
  rw::LogCapture log;
  rw::ComputeProgram p = rw::ComputeProgram::Load("NoSuchProgram", ComputeBackend::Cpu);
  EXPECT_FALSE(p.IsValid());
  // A lookup on the null program gives -1 and must not crash.
  EXPECT_EQ(p.FindKernel("Step"), -1);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "compute: no program named 'NoSuchProgram'"));
}

TEST(ComputeSetting, ProgramsKnowTheirKernelsByName) {
  rw::ComputeProgram p = rw::ComputeProgram::Load("FluidSolver", ComputeBackend::Cpu);
  const std::vector<std::string> kernels = {
      "ResetCounter", "InsertToBucket", "PrefixSum1", "PrefixSum2", "PrefixSum3",    "Sort",     "CalcHashRange",
      "CalcPressure", "CalcForces",     "CalcPCA",    "Step",       "MoveParticles", "DebugHash"};
  EXPECT_EQ(p.KernelNames(), kernels);
  // A kernel's index is its place in the list above, so reordering the names changes it.
  EXPECT_EQ(p.FindKernel("DebugHash"), 12);
  rw::ComputeProgram q = rw::ComputeProgram::Load("PrefixSum", ComputeBackend::Cpu);
  EXPECT_EQ(q.KernelNames(), (std::vector<std::string>{"PrefixSum1", "PrefixSum2", "PrefixSum3"}));
}
