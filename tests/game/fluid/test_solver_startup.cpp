// Start-up: the two cubes, the coefficients, the buffers, the material and the render
// list; release when disabled.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/fluid/FluidFixture.h"

using fluidtest::SolverWorld;
using rw::ComputeBackend;

constexpr float Pi = 3.14159265358979f;

// The default kernel radius is 1, so the powers of the radius drop out of the coefficients:
// 315/(64π r^9), 45/(π r^6), and the viscosity times that second one. Pausing keeps the frame to
// start-up work.
TEST(SolverStartup, DefaultRadiusGivesThePlainCoefficientsAndTheFinalRadii) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame();
  const auto& p = w.S->solverShader;
  EXPECT_NEAR(p.GetFloat("poly6Coeff"), 315.0f / (64 * Pi), 1e-5f);
  EXPECT_NEAR(p.GetFloat("spikyCoeff"), 45.0f / Pi, 1e-5f);
  EXPECT_NEAR(p.GetFloat("viscoCoeff"), 0.45f / Pi, 1e-6f);
  EXPECT_EQ(p.GetFloat("radius"), 1.0f);
  EXPECT_EQ(p.GetFloat("radiusSqr"), 1.0f);
  EXPECT_EQ(p.GetInt("numHash"), 2048) << "two buckets per particle";
  EXPECT_EQ(p.GetInt("numParticles"), 1024);
  EXPECT_EQ(p.GetFloat("gasConst"), 2000.0f);
  EXPECT_EQ(p.GetFloat("restDensity"), 10.0f);
  EXPECT_EQ(p.GetFloat("deltaTime"), 0.001f);
  // Start-up replaces the solver's own fields: the radius goes from 1 to 0.5 while the shader
  // keeps 1, and the material gets half the final render size, 0.25 / 2 = 0.125.
  EXPECT_EQ(w.S->radius, 0.5f);
  EXPECT_EQ(w.S->particleRenderSize, 0.25f);
  EXPECT_EQ(w.S->renderMat->GetFloat("radius"), 0.125f);
}

// Radius 2 makes the powers visible: 2^9 = 512 under poly6 and 2^6 = 64 under the other two, with
// the viscosity 0.5 as a factor of the last. A coefficient computed after the radius is replaced
// would miss these values.
TEST(SolverStartup, CoefficientsComeFromTheConfiguredRadius) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.radius = 2;
    s.viscosity = 0.5f;
    s.paused = true;
  });
  w.Frame();
  const auto& p = w.S->solverShader;
  EXPECT_NEAR(p.GetFloat("poly6Coeff"), 315.0f / (64 * Pi * 512), 1e-7f);
  EXPECT_NEAR(p.GetFloat("spikyCoeff"), 45.0f / (Pi * 64), 1e-6f);
  EXPECT_NEAR(p.GetFloat("viscoCoeff"), 0.5f * 45.0f / (Pi * 64), 1e-6f);
  EXPECT_EQ(p.GetFloat("radius"), 1.0f) << "the kernels' radius is fixed at 1 by the final settings";
}

TEST(SolverStartup, BuffersHaveTheirNamesSizesAndCounts) {
  SolverWorld w;
  // 1500 is not a power of two, which tells a rounded bucket count from a merely doubled one: 2 x
  // 1500 = 3000 goes up to 4096.
  const int n = 1500;
  w.Make(ComputeBackend::Cpu, [&](Solver& s) {
    s.numParticles = n;
    s.paused = true;
  });
  w.Frame();
  struct Row {
    const char* Name;
    int Stride, Count;
  };
  const Row rows[] = {{"hashes", 4, n},         {"globalHashCounter", 4, 4096},
                      {"localIndices", 4, n},   {"inverseIndices", 4, n},
                      {"particles", 32, n},     {"sorted", 32, n},
                      {"forces", 16, 2 * n},    {"groupArr", 4, 4},
                      {"hashDebug", 4, 4},      {"hashValueDebug", 12, n},
                      {"mean", 16, n},          {"cov", 12, 2 * n},
                      {"principle", 12, 4 * n}, {"hashRange", 8, 4096}};
  for (const Row& r : rows) {
    rw::ComputeBuffer* b = w.S->BufferByName(r.Name);
    ASSERT_NE(b, nullptr) << r.Name;
    EXPECT_EQ(b->Stride(), r.Stride) << r.Name;
    EXPECT_EQ(b->Count(), r.Count) << r.Name;
  }
  // One record of five 32-bit words, 5 x 4 = 20 bytes, laid out as an indexed indirect draw: index
  // count, instance count, then three offsets left at zero.
  for (rw::ComputeBuffer* b : {&w.S->quadInstancedArgsBuffer, &w.S->sphereInstancedArgsBuffer}) {
    EXPECT_EQ(b->Stride(), 20);
    EXPECT_EQ(b->Count(), 1);
  }
  auto quad = w.Read<uint32_t>(w.S->quadInstancedArgsBuffer);
  EXPECT_EQ(quad, (std::vector<uint32_t>{6, static_cast<uint32_t>(n), 0, 0, 0}));
  auto sphere = w.Read<uint32_t>(w.S->sphereInstancedArgsBuffer);
  EXPECT_EQ(sphere[0], w.S->sphereMesh->IndexCount());
  EXPECT_EQ(sphere[1], static_cast<uint32_t>(n));
  EXPECT_TRUE(w.S->renderMat->HasBuffer("particles"));
  EXPECT_TRUE(w.S->renderMat->HasBuffer("principle"));
}

TEST(SolverStartup, TwoCubesRestOnTheBoxFloorAlternatingByIndex) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame();
  const auto particles = w.Particles();
  ASSERT_EQ(particles.size(), 1024u);
  // initSize 10 in the box (-10..10): centres at -5 and 5 on x and z, y from -10 to 0.
  for (size_t i = 0; i < particles.size(); ++i) {
    const auto& p = particles[i];
    // Odd indices belong to the cube at +5 on both x and z, even ones to the cube at -5, so the
    // cubes stand diagonally apart. For i = 3 the centre is 5 and both coordinates must lie in
    // 0..10.
    float cx = i % 2 == 1 ? 5.0f : -5.0f;
    EXPECT_LE(std::abs(p.pos.x - cx), 5.0f) << i;
    EXPECT_LE(std::abs(p.pos.z - cx), 5.0f) << i;
    EXPECT_GE(p.pos.y, -10.0f) << i;
    EXPECT_LE(p.pos.y, 0.0f) << i;
    EXPECT_EQ(p.pos.w, 0.0f);
    EXPECT_EQ(p.vel, glm::vec4(0));
  }
}

TEST(SolverStartup, RenderListAndScreenQuadAreRecordedOnce) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame();
  ASSERT_TRUE(w.S->commandBuffer);
  EXPECT_EQ(w.S->commandBuffer->Name, "Fluid Render");
  std::vector<int> passes;
  // Draws are collected in recorded order, so a pass that is missing, repeated or out of turn
  // makes the list differ.
  for (const auto& c : w.S->commandBuffer->Commands)
    if (c.Type == rw::RenderCommand::Kind::DrawIndirect || c.Type == rw::RenderCommand::Kind::DrawScreenQuad)
      passes.push_back(c.Pass);
  EXPECT_EQ(passes, (std::vector<int>{0, 1, 2, 3}));
  const auto& q = *w.S->screenQuadMesh;
  EXPECT_EQ(q.Vertices.front(), glm::vec3(1, 1, 0));
  EXPECT_EQ(q.Uv[2], glm::vec2(0, 1));
  EXPECT_EQ(q.Indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST(SolverStartup, ColoursReachTheMaterialInLinearSpaceAndZTogglesSmoothing) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.paused = true;
    // The components fall on both parts of the sRGB curve: 0.5 takes the power part, ((0.5 +
    // 0.055) / 1.055)^2.4 = 0.21404, while 0.04 lies under the 0.04045 threshold and is divided by
    // 12.92.
    s.primaryColor = {0.5f, 1.0f, 0.0f, 0.3f};
    s.secondaryColor = {0.04f, 0.2f, 0.8f, 1.0f};
  });
  w.Frame();
  const auto& m = *w.S->renderMat;
  EXPECT_NEAR(m.GetColor("primaryColor").r, 0.21404f, 1e-4f);
  EXPECT_NEAR(m.GetColor("primaryColor").g, 1.0f, 1e-6f);
  EXPECT_EQ(m.GetColor("primaryColor").a, 0.3f) << "alpha stays as it is";
  EXPECT_NEAR(m.GetColor("secondaryColor").r, 0.04f / 12.92f, 1e-6f);
  EXPECT_EQ(m.GetInt("usePositionSmoothing"), 1);
  rw::LogCapture log;
  w.Key("Z");
  EXPECT_TRUE(log.Contains("usePositionSmoothing: False"));
  EXPECT_EQ(m.GetInt("usePositionSmoothing"), 0);
  w.Key("Z");
  EXPECT_TRUE(log.Contains("usePositionSmoothing: True"));
}

TEST(SolverStartup, DisablingReleasesEveryBufferAndEnablingStartsAfresh) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu);
  w.Frames(3);
  w.S->SetEnabled(false);
  w.Frames(2);
  for (const char* name : Solver::BufferNames()) EXPECT_FALSE(w.S->BufferByName(name)->IsValid()) << name;
  EXPECT_FALSE(w.S->quadInstancedArgsBuffer.IsValid());
  EXPECT_FALSE(w.S->sphereInstancedArgsBuffer.IsValid());
  EXPECT_FALSE(w.S->IsRunning());

  w.S->SetEnabled(true);
  w.Frames(2);
  ASSERT_TRUE(w.S->IsRunning());
  // The first start left the radius at 0.5. Computing from that would make poly6 2^9 = 512 times
  // larger, and the final radius would halve again to 0.25.
  EXPECT_NEAR(w.S->solverShader.GetFloat("poly6Coeff"), 315.0f / (64 * Pi), 1e-5f)
      << "the restart uses the configured radius, not the replaced one";
  EXPECT_EQ(w.S->radius, 0.5f);
  EXPECT_EQ(w.S->renderMat->GetFloat("radius"), 0.125f);
}

TEST(SolverStartup, AfterEachFrameTheCameraMatricesReachTheShadersInverted) {
  SolverWorld w;
  glm::mat4 view(1), projection(1);
  // GLM stores columns, so view[3] is the translation, which the inverse negates. The projection
  // is diagonal, so its scales 2 and 4 invert to 0.5 and 0.25.
  view[3] = glm::vec4(1, -2, 3, 1);
  projection[0][0] = 2;
  projection[1][1] = 4;
  Solver::CameraMatrices = [&] { return std::optional<Solver::CameraMatrixPair>({view, projection}); };
  w.Make(ComputeBackend::Cpu, [](Solver& s) { s.paused = true; });
  w.Frame();
  // The hook is static and captures view and projection by reference, so it is cleared before they
  // go out of scope.
  Solver::CameraMatrices = nullptr;
  const auto& m = w.S->renderMat->Matrices;
  ASSERT_EQ(m.count("inverseV"), 1u);
  EXPECT_EQ(m.at("inverseV")[3], glm::vec4(-1, 2, -3, 1));
  EXPECT_EQ(m.at("inverseP")[0][0], 0.5f);
  EXPECT_EQ(m.at("inverseP")[1][1], 0.25f);
}
