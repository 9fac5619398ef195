// Deformed meshes reach the meshes the renderer draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "content/fx/MeshDeformation.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/fx/BendDeformer.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;

namespace {
float MaxY(const rw::Mesh& m) {
  float y = -1e9f;
  for (auto& v : m.Vertices) y = std::max(y, v.Position.y);
  return y;
}
}  // namespace

// Both rugs draw the same RugMesh, so a deformer that wrote to it directly would bend OtherRug
// too. The World they are made in comes from the FxWorld base, which is built before these
// members.
class MeshDeformation : public ::testing::Test, public FxWorld {
 protected:
  rw::MeshPtr RugMesh = rw::MeshBuilder().Plane({1, 0.6f}, 24, 4).Build("Rug");
  rw::SceneObject* Rug = World.CreateObject("Rug");
  rw::SceneObject* Other = World.CreateObject("OtherRug");
  void SetUp() override {
    content::InstallMeshDeformation();
    Rug->AddComponent<rw::MeshRenderer>(RugMesh, rw::Material::MakeLit({0.7f, 0.2f, 0.2f, 1}));
    Other->AddComponent<rw::MeshRenderer>(RugMesh, rw::Material::MakeLit({0.2f, 0.2f, 0.7f, 1}));
  }
  // Bends the whole rug: it is 1 long in x and centred on 0, so From and To are its two ends. The
  // angle is in degrees.
  rw::BendDeformer* Bend(float angle) {
    auto* b = Rug->AddComponent<rw::BendDeformer>();
    b->From = -0.5f;
    b->To = 0.5f;
    b->Angle = angle;
    return b;
  }
};

TEST_F(MeshDeformation, TheDrawnMeshBendsAndItsSharedOriginalDoesNot) {
  ASSERT_NE(content::MakeDeformable(*Rug), nullptr);
  Bend(180);
  Frames(1);
  const rw::Mesh& drawn = *Rug->GetComponent<rw::MeshRenderer>()->SharedMesh;
  EXPECT_NE(&drawn, RugMesh.get()) << "a shared mesh is copied before it is bent";
  // A length of 1 bent through pi radians has radius 1 / pi = 0.318, so the far end stands two
  // radii up, at 0.637.
  EXPECT_NEAR(MaxY(drawn), 2 / std::numbers::pi_v<float>, 1e-3f);
  EXPECT_NEAR(MaxY(*RugMesh), 0, 1e-6f);
  // The far end lies upside down: its normals point down.
  int farEnd = 0;
  for (size_t i = 0; i < drawn.Vertices.size(); ++i) {
    // Picks the last column only: with 24 steps over a length of 1 the next one sits at x = 0.458.
    // The original's positions are used because vertex i is the same point in both meshes.
    if (RugMesh->Vertices[i].Position.x < 0.49f) continue;
    ++farEnd;
    EXPECT_LT(drawn.Vertices[i].Normal.y, -0.95f);
  }
  EXPECT_GT(farEnd, 0);
  // The reference drawn is held across this frame, so the checks below also need the renderer to
  // keep its copy.
  Rug->GetComponent<rw::BendDeformer>()->Angle = 0;
  Frames(1);
  EXPECT_NEAR(MaxY(drawn), 0, 1e-5f) << "unrolled flat again, in the same copy";
  EXPECT_EQ(&drawn, Rug->GetComponent<rw::MeshRenderer>()->SharedMesh.get());
}

TEST_F(MeshDeformation, MismatchedVertexCountsAreReportedAndLeftAlone) {
  rw::LogCapture log;
  auto* d = Rug->AddComponent<rw::DeformedMesh>();
  d->SetRestVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "deform: Rug has"));
  EXPECT_EQ(Rug->GetComponent<rw::MeshRenderer>()->SharedMesh.get(), RugMesh.get());
  rw::SceneObject* bare = World.CreateObject("Bare");
  EXPECT_EQ(content::MakeDeformable(*bare), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "deform: Bare has no mesh to deform"));
}

TEST_F(MeshDeformation, ABentRugLooksRolled) {
  // Caps the software rasteriser's threads before it starts; the final 0 leaves a value already
  // set in the environment alone.
  setenv("LP_NUM_THREADS", "2", 0);
  rw::Screen::SetSize(200, 150);
  ASSERT_TRUE(rw::Renderer::StartHeadless(World, 200, 150));
  rw::SceneObject* cam = World.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<rw::Camera>();
  cam->GetTransform().SetPosition({0.1f, 0.6f, -1.4f});
  cam->GetTransform().LookAt({-0.3f, 0.15f, 0});
  rw::SceneObject* sun = World.CreateObject("Sun");
  sun->AddComponent<rw::Light>();
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  // Only Rug may be in view, since each pixel unlike the sky is counted as rug.
  Other->SetActive(false);
  content::MakeDeformable(*Rug);
  Bend(300);
  Frames(2);
  if (const char* dir = std::getenv("RW_TEST_PICTURES")) rw::Renderer::WritePng(std::string(dir) + "/rug_bent.png");
  rw::FrameImage img = rw::Renderer::ReadFrame();
  auto* camera = cam->GetComponent<rw::Camera>();
  const glm::vec4 sky = camera->BackgroundColor * 255.0f;
  // Sums the differences of the three channels from the background, 0 to 765. A rug pixel must
  // differ by more than 90, so slight rounding of the sky is not counted.
  auto isRug = [&](uint32_t c) {
    int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return std::abs(r - static_cast<int>(sky.r)) + std::abs(g - static_cast<int>(sky.g)) +
               std::abs(b - static_cast<int>(sky.b)) >
           90;
  };
  int covered = 0;
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) covered += isRug(img.At(x, y)) ? 1 : 0;
  EXPECT_GT(covered, 500) << "the rolled rug fills part of the picture";
  // The top of the coil (300 degrees over one metre: radius 0.19 above the From end)
  // stands where a flat rug could never be seen.
  glm::vec3 top = camera->WorldToScreenPoint({-0.5f, 0.36f, 0}, img.Width, img.Height);
  // The coil's top is two radii up, about 0.38, so the point at 0.36 lies just under it.
  EXPECT_TRUE(isRug(img.At(static_cast<int>(top.x), static_cast<int>(top.y)))) << "the coil rises off the floor";
  rw::Renderer::Stop();
  rw::Screen::SetSize(1280, 720);
}
