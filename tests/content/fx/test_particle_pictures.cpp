// Particles as the player sees them: drawn by the renderer as billboards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/fx/EffectPresets.h"
#include "content/fx/ParticleDrawing.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;

namespace {
// Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 gives
// 255, 128 and 0.
int R(uint32_t c) { return static_cast<int>((c >> 16) & 255); }
int G(uint32_t c) { return static_cast<int>((c >> 8) & 255); }
int B(uint32_t c) { return static_cast<int>(c & 255); }
}  // namespace

class ParticlePictures : public ::testing::Test, public FxWorld {
 protected:
  static constexpr int W = 160, H = 120;
  rw::Camera* Cam = nullptr;
  void SetUp() override {
    setenv("LP_NUM_THREADS", "2", 0);
    rw::Screen::SetSize(W, H);
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown, and Cam stays
    // null.
    ASSERT_TRUE(rw::Renderer::StartHeadless(World, W, H)) << "no headless GL (EGL surfaceless on Mesa)";
    rw::SceneObject* cam = World.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Cam = cam->AddComponent<rw::Camera>();
    cam->GetTransform().SetPosition({0, 0, -4});
    cam->GetTransform().LookAt({0, 0, 0});
    content::InstallParticleDrawing();
  }
  void TearDown() override {
    // Renderer and screen size are global, so both are put back for the next test in the process.
    rw::Renderer::Stop();
    rw::Screen::SetSize(1280, 720);
  }
  // Does nothing unless RW_TEST_PICTURES names a folder, so the checks never depend on the file.
  static void Keep(const char* name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES"))
      rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
};

TEST_F(ParticlePictures, ABurstShowsWhereItIsAndGoesWithItsObject) {
  rw::ParticleSystem* ps = Quiet("Burst");
  ps->Shape = rw::EmitShape::Sphere;
  ps->ShapeRadius = 0.3f;
  // With no start speed and a long life the burst is still whole and near the view's centre when
  // the frame is read.
  ps->StartSpeed = 0;
  ps->StartSize = 0.4f;
  ps->StartLifetime = 10;
  ps->StartColor = {1, 0.1f, 0.1f, 1};
  ps->Emit(150);
  Frames(2);
  Keep("particles_red_burst");
  rw::FrameImage img = rw::Renderer::ReadFrame();
  uint32_t centre = img.At(W / 2, H / 2);
  EXPECT_GT(R(centre), 150);
  EXPECT_LT(G(centre), 90);
  uint32_t corner = img.At(4, 4);
  EXPECT_NEAR(B(corner), Cam->BackgroundColor.b * 255, 2) << "nothing far from the burst";
  ps->Object().SetActive(false);
  // One frame must be enough for the particles of an inactive object to vanish from the picture.
  Frames(1);
  EXPECT_NEAR(B(rw::Renderer::ReadFrame().At(W / 2, H / 2)), Cam->BackgroundColor.b * 255, 2);
}

TEST_F(ParticlePictures, TheSparkleOfAFinishedToolIsGold) {
  rw::ParticleSystem* ps = Quiet("Sparkle");
  content::effects::Sparkle(*ps);
  ps->Stop(true);
  ps->Play();
  Frames(12);
  Keep("particles_sparkle");
  rw::FrameImage img = rw::Renderer::ReadFrame();
  int gold = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint32_t c = img.At(x, y);
      // Both red and green must beat blue: a grey of 200, 200, 200 fails, and so does pure red.
      if (R(c) > B(c) + 40 && G(c) > B(c) + 20) ++gold;  // the pale sky is bluer than red
    }
  EXPECT_GT(gold, 20) << "gold pixels of the sparkle";
}
