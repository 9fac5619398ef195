// The water in a rendered scene: the solver's surface drawn over the floor by the
// renderer, from the main camera.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/game/fluid/FluidFixture.h"

using fluidtest::SolverWorld;
using rw::ComputeBackend;

namespace {
// A wide floor, a sun and the main camera looking down on the solver's box from the front.
void LitFloorUnderTheCamera(rw::World& world) {
  world.CreateObject("Floor", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalScale = {40, 1, 40};
    o.AddComponent<rw::MeshRenderer>(rw::MeshBuilder::MakePlane(), rw::Material::MakeLit({0.62f, 0.55f, 0.45f, 1}));
  });
  world.CreateObject("Sun", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().SetEulerAngles({50, -30, 0});
    o.AddComponent<rw::Light>();
  });
  world.CreateObject("Camera", nullptr, [](rw::SceneObject& o) {
    o.SetTag("MainCamera");
    o.GetTransform().LocalPosition = {0, 14, 24};
    o.GetTransform().LookAt({0, 0, 0});
    o.AddComponent<rw::Camera>();
  });
}
}  // namespace

TEST(FluidInScene, RendererShowsTheLitWaterOverTheFloorFromTheMainCamera) {
  const int W = 480, H = 270;
  SolverWorld w;
  rw::Screen::SetSize(W, H);
  if (!rw::Renderer::StartHeadless(w.World, W, H)) GTEST_SKIP() << "no headless GL here";
  LitFloorUnderTheCamera(w.World);
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.numParticles = 4096;
    s.initSize = 6;
    s.minBounds = {-10, 0, -10};
  });
  w.Frames(60);
  const rw::FrameImage frame = rw::Renderer::ReadFrame();
  if (const char* dir = std::getenv("RW_TEST_PICTURES"))
    rw::Renderer::WritePng(std::string(dir) + "/fluid_in_scene.png");
  rw::Renderer::Stop();
  rw::Screen::SetSize(1280, 720);

  // Particle pixels are blue water; the floor far from the water keeps its sandy colour.
  rw::Camera* camera = rw::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const glm::mat4 vp = camera->ViewProjection(W, H);
  int inside = 0, blue = 0;
  for (const auto& p : w.Particles()) {
    glm::vec4 clip = vp * glm::vec4(glm::vec3(p.pos), 1);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * W), y = static_cast<int>((0.5f - ndc.y * 0.5f) * H);
    if (x < 1 || y < 1 || x >= W - 1 || y >= H - 1) continue;
    ++inside;
    uint32_t c = frame.At(x, y);
    blue += static_cast<int>(c & 255) > static_cast<int>((c >> 16) & 255) + 10;
  }
  ASSERT_GT(inside, 3000);
  EXPECT_GT(blue, inside * 9 / 10) << blue << " of " << inside << " particle pixels look like water";
  // A floor spot between the camera and the water, away from it.
  glm::vec4 clip = vp * glm::vec4(0, 0, 15, 1);
  int fx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * W),
      fy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * H);
  uint32_t floor = frame.At(fx, fy);
  EXPECT_GT(static_cast<int>((floor >> 16) & 255), static_cast<int>(floor & 255)) << "the floor is not tinted blue";
}

TEST(FluidInScene, APostInFrontOfTheWaterCoversItAndTheFloorUnderTheWaterDoesNot) {
  const int W = 320, H = 180;
  SolverWorld w;
  rw::Screen::SetSize(W, H);
  if (!rw::Renderer::StartHeadless(w.World, W, H)) GTEST_SKIP() << "no headless GL here";
  LitFloorUnderTheCamera(w.World);
  // A red post on the sight line from the camera to the nearer cube of water (centred on
  // (5, 3, 5)), well in front of it.
  w.World.CreateObject("Post", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {3, 4, 12.6f};
    o.GetTransform().LocalScale = {1.5f, 8, 1.5f};
    o.AddComponent<rw::MeshRenderer>(rw::MeshBuilder::MakeCube(), rw::Material::MakeUnlit({0.9f, 0.1f, 0.1f, 1}));
  });
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.numParticles = 2048;
    s.initSize = 6;
    s.minBounds = {-10, 0, -10};
  });
  // Three steps of a thousandth of a second: the cubes stay about where start-up put them.
  w.Frames(3);
  const rw::FrameImage frame = rw::Renderer::ReadFrame();
  if (const char* dir = std::getenv("RW_TEST_PICTURES"))
    rw::Renderer::WritePng(std::string(dir) + "/fluid_behind_post.png");
  rw::Camera* camera = rw::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const glm::mat4 vp = camera->ViewProjection(W, H);
  rw::Renderer::Stop();
  rw::Screen::SetSize(1280, 720);

  auto pixel = [&](glm::vec3 p) {
    glm::vec4 clip = vp * glm::vec4(p, 1);
    return frame.At(static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * W),
                    static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * H));
  };
  auto red = [](uint32_t c) { return static_cast<int>((c >> 16) & 255); };
  auto blue = [](uint32_t c) { return static_cast<int>(c & 255); };
  // The near cube's centre lies behind the post.
  const uint32_t post = pixel({5, 3, 5});
  EXPECT_GT(red(post), 180) << "the post is drawn over the water behind it";
  EXPECT_LT(blue(post), 60);
  // The far cube, with nothing in front of it, is water over the floor.
  const uint32_t far = pixel({-5, 3, -5});
  EXPECT_GT(blue(far), red(far) + 10) << "the water over the floor is still drawn";
}
