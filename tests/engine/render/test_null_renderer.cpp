// The null backend: nothing is drawn, yet scripts can still aim at the scene, read the
// camera from the dump and ask for offscreen pictures.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace rw;

namespace {
struct NullRenderer : ::testing::Test {
  rw::World World;
  Camera* Cam = nullptr;
  void SetUp() override {
    Screen::SetSize(400, 300);
    Renderer::StartNull(World);
    SceneObject* cam = World.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Cam = cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 0, -5});
    cam->GetTransform().LookAt({0, 0, 0});
  }
  void TearDown() override {
    Renderer::Stop();
    Screen::SetSize(1280, 720);
  }
  SceneObject* Cube(const char* name, glm::vec3 at) {
    SceneObject* o = World.CreateObject(name);
    o->AddComponent<MeshRenderer>(MeshBuilder::MakeCube(), Material::MakeLit({1, 1, 1, 1}));
    o->GetTransform().SetPosition(at);
    return o;
  }
};
}  // namespace

TEST_F(NullRenderer, RunsWithoutPicturesOrScreenshots) {
  EXPECT_EQ(Renderer::Backend(), RenderBackend::Null);
  EXPECT_FALSE(Renderer::IsReady());  // pixel readers take their no-picture path
  EXPECT_FALSE(FrameCapture::IsAvailable());
  Billboards::Submit(Billboard{});
  World.Tick(1.0f / 60.0f);
  EXPECT_TRUE(Billboards::Pending().empty()) << "a frame's billboards must not pile up undrawn";
  EXPECT_EQ(Renderer::Stats().DrawCalls, 0);
  EXPECT_EQ(Renderer::ReadFrame().Width, 0);
  EXPECT_EQ(Renderer::CaptureFrameToTexture(), nullptr);
  Renderer::Stop();
  EXPECT_EQ(Renderer::Backend(), RenderBackend::None);
}

TEST_F(NullRenderer, LocatesAMeshWhereTheCameraSeesIt) {
  SceneObject* cube = Cube("Cube", {0, 0, 0});
  auto r = ScreenLocator::Locate(*cube);
  ASSERT_TRUE(r.has_value());
  // A unit cube at the centre of the view, five units away: centred, well inside the frame.
  EXPECT_NEAR(r->X + r->W / 2, 200, 1);
  EXPECT_NEAR(r->Y + r->H / 2, 150, 1);
  EXPECT_GT(r->W, 20);
  EXPECT_LT(r->W, 200);
  // The rectangle's centre casts back onto the cube.
  Ray ray = Cam->ScreenPointToRay({r->X + r->W / 2, r->Y + r->H / 2});
  EXPECT_NEAR(ray.Direction.x, 0, 1e-3);
  EXPECT_NEAR(ray.Direction.z, 1, 1e-3);

  SceneObject* behind = Cube("Behind", {0, 0, -10});
  EXPECT_FALSE(ScreenLocator::Locate(*behind).has_value());
  cube->SetActive(false);
  EXPECT_FALSE(ScreenLocator::Locate(*cube).has_value());
}

TEST_F(NullRenderer, DumpsTheBackendAndTheMainCamera) {
  nlohmann::json render = DebugDump::Build()["render"];
  EXPECT_EQ(render["backend"], "null");
  EXPECT_EQ(render["ready"], false);
  EXPECT_EQ(render["drawCalls"], 0);
  EXPECT_FLOAT_EQ(render["camera"]["z"].get<float>(), -5);
  EXPECT_FLOAT_EQ(render["camera"]["fov"].get<float>(), 60);
  Renderer::Stop();
  EXPECT_FALSE(DebugDump::Build().contains("render"));
}

TEST_F(NullRenderer, OffscreenCameraGivesAnEmptyPictureOfTheAskedSize) {
  Cube("Cube", {0, 0, 0});
  TexturePtr t = Renderer::RenderToTexture(*Cam, 64, 32);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 64);
  EXPECT_EQ(t->Height(), 32);
  EXPECT_EQ(t->PixelAt(32, 16), 0u);
}

TEST(RendererStart, NullRequestNeedsNoDriverAndAStartedBackendStays) {
  rw::World world;
  EXPECT_EQ(Renderer::Start(world, nullptr, RenderRequest::Null), RenderBackend::Null);
  // Started once, a second start keeps the backend in use.
  EXPECT_EQ(Renderer::Start(world, nullptr, RenderRequest::Gl), RenderBackend::Null);
  Renderer::Stop();
}
