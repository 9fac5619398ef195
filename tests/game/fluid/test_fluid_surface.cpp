// The liquid surface drawn from a running solver: water where the particles are, the
// background elsewhere, the highlight brighter while the water is pushed.

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/fluid/FluidSurface.h"
#include "tests/game/fluid/FluidFixture.h"

using fluidtest::SolverWorld;
using rw::ComputeBackend;

namespace {

// Width and Height must agree with the aspect ratio given to the projection, because the test
// turns projected points into pixel positions with these same two sizes.
rw::FluidCamera Camera() {
  rw::FluidCamera c;
  c.Width = 480;
  c.Height = 270;
  c.WorldToCamera = glm::lookAt(glm::vec3(0, 14, 24), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  c.Projection = glm::perspective(glm::radians(45.0f), 480.0f / 270.0f, 0.1f, 100.0f);
  return c;
}

// Gathers what the surface needs to draw from a started solver. The pointers come from get(), so
// the solver keeps ownership and has to outlive the draw.
rw::FluidDrawInput InputOf(Solver& s) {
  rw::FluidDrawInput in;
  in.Commands = s.commandBuffer.get();
  in.Material = s.renderMat.get();
  in.Sphere = s.sphereMesh.get();
  in.Particle = s.particleMesh.get();
  in.SphereArgs = s.sphereInstancedArgsBuffer;
  in.QuadArgs = s.quadInstancedArgsBuffer;
  in.Count = s.numParticles;
  return in;
}

// Counts the pixels whose red, green and blue together differ from the background by more than 12;
// alpha is left out. Differences of 4, 4 and 4 add up to 12 and do not count, while 5, 4 and 4 do.
// Adding 0.5 rounds the background to the nearest byte instead of cutting it down.
int DifferentPixels(const rw::FluidPicture& p, const rw::FluidCamera& c) {
  int count = 0;
  for (size_t i = 0; i < p.Rgba.size(); i += 4) {
    int d = std::abs(p.Rgba[i] - static_cast<int>(c.Background.r * 255 + 0.5f)) +
            std::abs(p.Rgba[i + 1] - static_cast<int>(c.Background.g * 255 + 0.5f)) +
            std::abs(p.Rgba[i + 2] - static_cast<int>(c.Background.b * 255 + 0.5f));
    count += d > 12;
  }
  return count;
}

}  // namespace

class FluidSurfaceDraw : public ::testing::TestWithParam<ComputeBackend> {
 protected:
  void SetUp() override {
    // Both backends are skipped without OpenGL, even the one where the solver runs on the
    // processor, since the drawing is tested in either case.
    if (!rw::Compute::GlAvailable()) GTEST_SKIP() << "no OpenGL 4.3 here";
  }
};

TEST_P(FluidSurfaceDraw, WaterShowsWhereTheParticlesAreAndNowhereElse) {
  SolverWorld w;
  w.Make(GetParam(), [](Solver& s) {
    s.numParticles = 4096;
    s.initSize = 6;
    s.minBounds = {-10, 0, -10};
  });
  w.Frames(100);
  rw::FluidSurface surface;
  rw::FluidPicture picture;
  const rw::FluidCamera camera = Camera();
  ASSERT_TRUE(surface.Draw(InputOf(*w.S), camera, picture));
  ASSERT_EQ(picture.Rgba.size(), 480u * 270u * 4u);
  // For a look: RW_TEST_PICTURES=DIR keeps the picture there.
  if (const char* dir = std::getenv("RW_TEST_PICTURES")) {
    const std::string file = std::string(dir) + "/fluid_surface_" + rw::ComputeBackendName(GetParam()) + ".png";
    stbi_write_png(file.c_str(), picture.Width, picture.Height, 4, picture.Rgba.data(), picture.Width * 4);
  }

  // Every particle's pixel is water-coloured; a corner far from the water is background.
  const glm::mat4 vp = camera.Projection * camera.WorldToCamera;
  int covered = 0, inside = 0;
  for (const auto& p : w.Particles()) {
    glm::vec4 clip = vp * glm::vec4(glm::vec3(p.pos), 1);
    // After the division by w, the middle of the view is (0, 0), which lands on pixel (240, 135).
    // The y axis is flipped because row 0 of the picture is the top.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * camera.Width);
    int y = static_cast<int>((0.5f - ndc.y * 0.5f) * camera.Height);
    if (x < 0 || y < 0 || x >= camera.Width || y >= camera.Height) continue;
    ++inside;
    const uint8_t* px = &picture.Rgba[(static_cast<size_t>(y) * camera.Width + x) * 4];
    covered += px[2] > px[0] + 10;  // blue water over the grey background
  }
  // Guards the ratio below: with few of the 4096 particles in view, 95 percent would prove little.
  ASSERT_GT(inside, 3000);
  EXPECT_GT(covered, inside * 95 / 100) << "particles drawn as water: " << covered << " of " << inside;
  const uint8_t* corner = &picture.Rgba[0];
  EXPECT_NEAR(corner[0], camera.Background.r * 255, 2);
  EXPECT_NEAR(corner[2], camera.Background.b * 255, 2);

  // Pushing turns the highlight up: the same water gets brighter.
  const int before = DifferentPixels(picture, camera);
  long sumBefore = 0, sumAfter = 0;
  for (uint8_t v : picture.Rgba) sumBefore += v;
  // No frame runs between the two draws, so the particles stay where they were and only the
  // highlight can change the picture.
  w.S->ActivateWaterEffects();
  rw::FluidPicture lit;
  ASSERT_TRUE(surface.Draw(InputOf(*w.S), camera, lit));
  for (uint8_t v : lit.Rgba) sumAfter += v;
  EXPECT_NEAR(DifferentPixels(lit, camera), before, before / 100) << "the same water, only brighter";
  EXPECT_GT(sumAfter, sumBefore);
}

INSTANTIATE_TEST_SUITE_P(Backends, FluidSurfaceDraw, ::testing::Values(ComputeBackend::Cpu, ComputeBackend::Gl),
                         fluidtest::BackendParamName);
