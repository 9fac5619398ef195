// Pictures of small scenes, checked at known pixels.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

using namespace rw;

namespace {
// Small scenes are rendered headless and judged by the colour at points whose world position is
// known. SetUp starts the renderer through the base fixture, then adds a main camera and a sun;
// tests place objects with Add, run Frames and only then read the picture. PixelOf links the two
// sides by projecting a world point through Cam, so the camera must not move between the frame and
// the lookup. RenderSettings is shared by all tests and is reset for each one.
struct SceneRender : rwtest::RenderFixture {
  Camera* Cam = nullptr;
  Light* Sun = nullptr;
  void SetUp() override {
    RenderFixture::SetUp();
    // The settings are static and outlive a test, so fog turned on by one would otherwise tint the
    // pictures of the next.
    RenderSettings::Reset();
    RenderSettings::Current().Fog = false;
    SceneObject* cam = World.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Cam = cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 2, -4});
    cam->GetTransform().LookAt({0, 0, 0});
    SceneObject* sun = World.CreateObject("Sun");
    Sun = sun->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({50, 30, 0});
  }
  SceneObject* Add(const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 at) {
    SceneObject* o = World.CreateObject(name);
    // Each call makes its own material, so a test can change it without touching the other
    // objects.
    o->AddComponent<MeshRenderer>(std::move(mesh), Material::MakeLit(color));
    o->GetTransform().SetPosition(at);
    return o;
  }
  uint32_t PixelOf(const FrameImage& img, glm::vec3 world) {
    // The picture size is passed in so that the result is in picture pixels. The pixel shows the
    // nearest surface along that line, so the point must be in view and not hidden.
    glm::vec3 s = Cam->WorldToScreenPoint(world, W, H);
    return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};
}  // namespace

TEST_F(SceneRender, LitRedCubeIsRedWhereItStandsAndSkyElsewhere) {
  Add("Cube", MeshBuilder::MakeCube(), {0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
  Frames();
  FrameImage img = Renderer::ReadFrame();
  Keep("red_cube");
  ASSERT_EQ(img.Width, W);
  uint32_t centre = PixelOf(img, {0, 0.2f, -0.5f});  // the face turned to the camera
  EXPECT_GT(R(centre), 90);
  // The albedo ratio is 0.1 to 0.9, so a third leaves room at whatever brightness the light gives.
  EXPECT_LT(G(centre), R(centre) / 3);
  EXPECT_LT(B(centre), R(centre) / 3);
  uint32_t corner = img.At(2, 2);
  glm::vec4 sky = Cam->BackgroundColor;
  EXPECT_NEAR(R(corner), sky.r * 255, 2);
  EXPECT_NEAR(B(corner), sky.b * 255, 2);
  // The top takes the sun more squarely than the front, so it is brighter.
  uint32_t top = PixelOf(img, {0, 0.5f, 0});
  // The sun is pitched 50 degrees and turned 30: the top gets sin 50 = 0.77 of it, the front cos
  // 50 × cos 30 = 0.56.
  EXPECT_GT(R(top), R(centre));
  EXPECT_EQ(Renderer::Stats().DrawCalls, 2);  // shadow pass and colour pass
}

TEST_F(SceneRender, UnlitMaterialShowsItsColourExactly) {
  SceneObject* o = Add("Cube", MeshBuilder::MakeCube(), {0.2f, 0.6f, 0.4f, 1}, {0, 0, 0});
  o->GetComponent<MeshRenderer>()->SharedMaterial->Lit = false;
  Frames();
  uint32_t c = PixelOf(Renderer::ReadFrame(), {0, 0, -0.5f});
  // Without light the colour is just scaled to bytes: 0.2 × 255 = 51, 0.6 gives 153 and 0.4 gives
  // 102.
  EXPECT_NEAR(R(c), 51, 2);
  EXPECT_NEAR(G(c), 153, 2);
  EXPECT_NEAR(B(c), 102, 2);
}

TEST_F(SceneRender, CubeCastsASoftShadowOnTheFloor) {
  SceneObject* floor = Add("Floor", MeshBuilder().Plane({8, 8}).Build(), {0.6f, 0.6f, 0.6f, 1}, {0, -0.5f, 0});
  // This leaves the cube as the only caster.
  floor->GetComponent<MeshRenderer>()->CastShadows = false;
  Add("Cube", MeshBuilder::MakeCube(), {0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
  // Sun 60 degrees high towards +z: the shadow reaches 1/tan(60) = 0.58 past the cube.
  Sun->GetTransform().SetEulerAngles({60, 0, 0});
  // The camera moves to the +z side, where the shadow falls; from the default place the cube would
  // stand in front of it.
  Cam->GetTransform().SetPosition({0, 5, 3});
  Cam->GetTransform().LookAt({0, 0, 0});
  Frames();
  FrameImage img = Renderer::ReadFrame();
  Keep("shadow_soft");
  uint32_t lit = PixelOf(img, {2.5f, -0.5f, 0});
  // The cube ends at z = 0.5 and its shadow at 1.08, so 0.8 lies well inside.
  uint32_t shadowed = PixelOf(img, {0, -0.5f, 0.8f});
  EXPECT_GT(R(lit), R(shadowed) + 60);
  // Across the shadow's far edge (z = 1.08) soft shadows pass through more grey steps.
  auto greys = [&](const FrameImage& im) {
    int n = 0;
    // 100 samples are taken across the edge, and those within 12 of full light or full shadow are
    // left out. Neighbouring samples may hit the same pixel, so this measures the width of the
    // edge, not a number of pixels.
    for (float z = 0.85f; z < 1.35f; z += 0.005f) {
      int r = R(PixelOf(im, {0, -0.5f, z}));
      if (r > R(shadowed) + 12 && r < R(lit) - 12) ++n;
    }
    return n;
  };
  int soft = greys(img);
  Sun->Shadows = LightShadows::Hard;
  Frames();
  Keep("shadow_hard");
  int hard = greys(Renderer::ReadFrame());
  // Ten samples of 0.005 are 0.05 world units of extra edge width.
  EXPECT_GT(soft, hard + 10) << "soft " << soft << " hard " << hard;
  Sun->Shadows = LightShadows::None;
  Frames();
  uint32_t unshadowed = PixelOf(Renderer::ReadFrame(), {0, -0.5f, 0.8f});
  // With shadows off the same spot must be as bright as the open floor.
  EXPECT_NEAR(R(unshadowed), R(lit), 6);
}

// Small pictures sum the soft-shadow filter from gathers; it must be the same picture as the
// filter read tap by tap.
TEST_F(SceneRender, GatheredSoftShadowsMatchTheTapByTapFilter) {
  SceneObject* floor = Add("Floor", MeshBuilder().Plane({8, 8}).Build(), {0.6f, 0.6f, 0.6f, 1}, {0, -0.5f, 0});
  floor->GetComponent<MeshRenderer>()->CastShadows = false;
  Add("Cube", MeshBuilder::MakeCube(), {0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
  Sun->GetTransform().SetEulerAngles({60, 20, 0});
  // Softness under a texel's width: the taps sit one texel apart, where gathers apply.
  Sun->ShadowSoftness = 0.001f;
  Cam->GetTransform().SetPosition({0, 5, 3});
  Cam->GetTransform().LookAt({0, 0, 0});
  RenderSettings::Current().ShadowGathers = true;
  Frames();
  FrameImage gathered = Renderer::ReadFrame();
  // Only this switch changes between the two pictures, so any difference comes from the filter.
  RenderSettings::Current().ShadowGathers = false;
  Frames();
  FrameImage tapped = Renderer::ReadFrame();
  // The third picture only serves to prove that the other two hold a shadow.
  Sun->Shadows = LightShadows::None;
  Frames();
  FrameImage unshadowed = Renderer::ReadFrame();
  // The loop indexes both pictures by one counter, so a size mismatch has to end the test here.
  ASSERT_EQ(gathered.Rgb.size(), tapped.Rgb.size());
  int worst = 0, shadowedBytes = 0;
  for (size_t i = 0; i < tapped.Rgb.size(); ++i) {
    worst = std::max(worst, std::abs(int(gathered.Rgb[i]) - int(tapped.Rgb[i])));
    // Bytes are counted, not pixels: 150 are 50 grey floor pixels with all three channels
    // darkened.
    if (std::abs(int(unshadowed.Rgb[i]) - int(tapped.Rgb[i])) > 20) ++shadowedBytes;
  }
  EXPECT_GT(shadowedBytes, 150) << "the picture must hold a shadow to compare";
  EXPECT_LE(worst, 1);
}

TEST_F(SceneRender, FogFadesFarObjectsToTheFogColour) {
  RenderSettings& rs = RenderSettings::Current();
  rs.Fog = true;
  rs.FogColor = {0.2f, 0.2f, 0.9f};
  rs.FogStart = 6;
  rs.FogEnd = 10;
  Add("Near", MeshBuilder::MakeCube(), {1, 1, 1, 1}, {-0.8f, 0, 0});
  // More than 40 units from the camera and far past FogEnd, so only the fog colour is left: 0.2 ×
  // 255 = 51 and 0.9 × 255 = 230.
  Add("Far", MeshBuilder::MakeCube(), {1, 1, 1, 1}, {6, 0, 40});
  Frames();
  FrameImage img = Renderer::ReadFrame();
  uint32_t far = PixelOf(img, {6, 0, 39.5f});
  EXPECT_NEAR(R(far), 51, 3);
  EXPECT_NEAR(B(far), 230, 3);
  uint32_t nearPx = PixelOf(img, {-0.8f, 0, -0.5f});
  // This point is about 4.1 from the camera and the fog starts at 6. Full fog would set red and
  // blue about 180 apart.
  EXPECT_NEAR(R(nearPx), B(nearPx), 30);  // nearer than the fog starts
}

TEST_F(SceneRender, SameMeshAndMaterialDrawInOneInstancedCall) {
  // Mesh and material are made once outside the loop, so that all the balls share the same two
  // objects and can be drawn together.
  MeshPtr mesh = MeshBuilder::MakeSphere();
  MaterialPtr mat = Material::MakeLit({0.8f, 0.6f, 0.3f, 1});
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = World.CreateObject("Ball");
    // Casting shadows would add a shadow pass and with it a second draw call.
    o->AddComponent<MeshRenderer>(mesh, mat)->CastShadows = false;
    // Ten columns by five rows, x from -1.5 to 1.2 and y from -0.5 to 0.7, which keeps every ball
    // in view.
    o->GetTransform().SetPosition({(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f - 0.5f, 0});
    o->GetTransform().LocalScale = glm::vec3(0.25f);
  }
  Frames();
  EXPECT_EQ(Renderer::Stats().DrawCalls, 1);
  EXPECT_EQ(Renderer::Stats().Instances, 50);
}

TEST_F(SceneRender, TransparentObjectBlendsWithWhatIsBehind) {
  Add("Back", MeshBuilder::MakeCube(), {0, 0, 1, 1}, {0, 0, 2})->GetComponent<MeshRenderer>()->SharedMaterial->Lit =
      false;
  SceneObject* glass = Add("Glass", MeshBuilder().Plane({3, 3}).Build(), {1, 0, 0, 0.5f}, {0, 0, -1});
  // The plane is built flat with its normal up; this turn points it to -z, towards the camera.
  glass->GetTransform().SetEulerAngles({-90, 0, 0});
  auto& m = *glass->GetComponent<MeshRenderer>()->SharedMaterial;
  m.Lit = false;
  m.Transparent = true;
  // Looking straight along z puts the glass at z = -1 and the cube behind it on the same pixel.
  Cam->GetTransform().SetPosition({0, 0, -4});
  Cam->GetTransform().LookAt({0, 0, 0});
  Frames();
  uint32_t c = PixelOf(Renderer::ReadFrame(), {0, 0, -1});
  // Half of red over blue: 0.5 × 255 = 128 in both channels.
  EXPECT_NEAR(R(c), 128, 3);
  EXPECT_NEAR(B(c), 128, 3);
}

TEST_F(SceneRender, CaptureGivesTheFrameAsAnRgbTexture) {
  Add("Cube", MeshBuilder::MakeCube(), {0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
  Frames();
  FrameImage img = Renderer::ReadFrame();
  TexturePtr tex = Renderer::CaptureFrameToTexture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->GetFormat(), Texture::Format::RGB8);
  EXPECT_EQ(tex->Width(), W);
  // PixelAt carries alpha in its lowest byte, so the shift leaves the RGB value that At returns.
  // The far corner would show a slip in row order or row length.
  for (auto [x, y] : {std::pair{2, 2}, {W / 2, H / 2}, {W - 1, H - 1}})
    EXPECT_EQ(tex->PixelAt(x, y) >> 8, img.At(x, y)) << x << "," << y;
}

TEST_F(SceneRender, OffscreenCameraRendersIntoATexture) {
  Add("Cube", MeshBuilder::MakeCube(), {0.1f, 0.8f, 0.1f, 1}, {0, 0, 0});
  SceneObject* iconCam = World.CreateObject("IconCamera");
  Camera* ic = iconCam->AddComponent<Camera>();
  ic->SetEnabled(false);  // not a candidate for the main camera
  iconCam->GetTransform().SetPosition({0, 0, -3});
  ic->BackgroundColor = {0, 0, 0, 0};
  TexturePtr icon = Renderer::RenderToTexture(*ic, 64, 64);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width(), 64);
  uint32_t centre = icon->PixelAt(32, 32);
  // Red is in the top byte, then green and blue, with alpha lowest.
  EXPECT_GT((centre >> 16) & 255, 100u);     // green
  EXPECT_LT(centre >> 24, 60u);              // not red
  EXPECT_EQ(icon->PixelAt(1, 1) & 255, 0u);  // transparent background
  // The main frame is untouched by it.
  Frames();
  EXPECT_EQ(Renderer::ReadFrame().Width, W);
}

TEST_F(SceneRender, BillboardsSubmittedThisFrameAreDrawnOnce) {
  Billboards::Submit({{0, 0, 0}, 1.0f, {1, 1, 0, 1}});
  Frames();
  uint32_t c = PixelOf(Renderer::ReadFrame(), {0, 0, 0});
  EXPECT_GT(R(c), 200);
  EXPECT_GT(G(c), 200);
  EXPECT_LT(B(c), 80);
  Frames();  // nothing submitted: gone
  uint32_t after = PixelOf(Renderer::ReadFrame(), {0, 0, 0});
  // Yellow has almost no blue, so blue back at the background's level shows that the billboard is
  // gone.
  EXPECT_NEAR(B(after), Cam->BackgroundColor.b * 255, 2);
}

// Headless runs draw only the frames something reads; what they read must be what an
// eager draw of the same frame shows, billboards of that frame included.
TEST_F(SceneRender, AFrameDrawnOnReadIsTheFrameDrawnEagerly) {
  SceneObject* cube = Add("Cube", MeshBuilder::MakeCube(), {0.2f, 0.6f, 0.9f, 1}, {0, 0, 0});
  // The cube goes back to the start each time, so both runs step through the same positions.
  auto play = [&] {
    cube->GetTransform().SetPosition({0, 0, 0});
    for (int i = 0; i < 5; ++i) {
      cube->GetTransform().SetPosition({0.2f * i, 0, 0});
      // Only the last frame has a billboard, with the cube then at x = 0.8, so the picture tells
      // that frame from the earlier ones.
      if (i == 4) Billboards::Submit({{-0.8f, 0.3f, 0}, 0.6f, {1, 1, 0, 1}});
      Frames();
    }
  };
  play();
  FrameImage eager = Renderer::ReadFrame();
  // From here a tick alone draws nothing; ReadFrame causes the drawing.
  Renderer::SetDrawPolicy(DrawPolicy::OnRead);
  play();
  EXPECT_EQ(Renderer::Stats().DrawCalls, 0) << "an unread frame was drawn";
  FrameImage late = Renderer::ReadFrame();
  // The read has drawn both the shadow pass and the colour pass.
  EXPECT_GT(Renderer::Stats().DrawCalls, 1);
  ASSERT_EQ(late.Width, eager.Width);
  EXPECT_TRUE(late.Rgb == eager.Rgb) << "the late picture differs from the eager one";
  uint32_t yellow = PixelOf(late, {-0.8f, 0.3f, 0});
  EXPECT_GT(G(yellow), 200) << "the frame's billboard is missing";
  // Read twice, drawn once; a frame with no billboards forgets the last one.
  Frames();
  EXPECT_NEAR(B(PixelOf(Renderer::ReadFrame(), {-0.8f, 0.3f, 0})), Cam->BackgroundColor.b * 255, 2);
}

TEST(RendererSize, FollowsTheScreenWhenNoSizeIsFixed) {
  // The final 0 keeps a value that is already set in the environment.
  setenv("LP_NUM_THREADS", "2", 0);
  World w;
  Screen::SetSize(200, 100);
  // Zero for both sizes makes the picture follow the screen.
  ASSERT_TRUE(Renderer::StartHeadless(w, 0, 0));
  w.Tick(1.0f / 60);
  EXPECT_EQ(Renderer::ReadFrame().Width, 200);
  Screen::SetSize(320, 180);  // the window was resized
  // The new size shows in the frame after the resize, so a tick comes before the read.
  w.Tick(1.0f / 60);
  FrameImage img = Renderer::ReadFrame();
  EXPECT_EQ(img.Width, 320);
  EXPECT_EQ(img.Height, 180);
  // No fixture cleans up here, so the test stops the renderer and restores the screen size itself.
  Renderer::Stop();
  Screen::SetSize(1280, 720);
}

TEST_F(SceneRender, ScriptsFindAMeshOnScreenByItsBounds) {
  SceneObject* rug = Add("Rug", MeshBuilder().Plane({2, 1}).Build(), {1, 1, 1, 1}, {0, 0, 0});
  Cam->GetTransform().SetPosition({0, 5, 0});
  Cam->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  Frames();
  auto r = ScreenLocator::Locate(*rug);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->X + r->W / 2, W / 2.0f, 1);
  EXPECT_NEAR(r->Y + r->H / 2, H / 2.0f, 1);
  // The true ratio is 2; 1.8 leaves room for rounding to whole pixels.
  EXPECT_GT(r->W, r->H * 1.8f);  // two by one, seen from above
  rug->SetActive(false);
  EXPECT_FALSE(ScreenLocator::Locate(*rug));
}
