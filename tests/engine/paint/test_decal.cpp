/*
 * Runs decals and a pointer-driven painter over small textured quads, then reads the outcome back
 * as texels, as the share of alpha left, or as the rectangles sent to an upload callback. A test
 * sets up surfaces and a brush, advances frames so the paint lands, and inspects the layer.
 * Colliders serve as the brush's switch, and layer bits choose the surfaces. The pointer test also
 * writes static input and camera state, which it has to put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/paint/PaintFixture.h"

using namespace rwtest;

class Decals : public PaintTest {};

TEST_F(Decals, EraseStampClearsAlphaInItsFootprintOnly) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  // 0.5 m across on a 2 m, 64-texel quad: radius 8 texels around texel (32, 32).
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  Frames();
  const rw::PaintLayer& l = rug->Layer();
  int inside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The ring from 7.5 to 8.5 texels is left unchecked: the edge of the radius-8 circle crosses
      // it, and coverage there is a matter of rounding.
      float d = std::hypot(x - 32.0f, y - 32.0f);
      const uint8_t* t = l.Texel(x, y);
      EXPECT_EQ(t[0], 128);  // colour untouched everywhere
      if (d < 7.5f) {
        EXPECT_EQ(t[3], 0) << x << "," << y;
        ++inside;
      } else if (d > 8.5f) {
        EXPECT_EQ(t[3], 255) << x << "," << y;
      }
    }
  EXPECT_GT(inside, 150);
  (void)tool;
}

TEST_F(Decals, DirtyRectangleIsExactlyTheStampAndUploadsOnlyWhatChanged) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  std::vector<Upload> uploads;
  std::vector<uint8_t> gpu(64 * 64 * 4, 0);
  rug->SetUploadCallback([&](int x, int y, int w, int h, const uint8_t* data, int stride) {
    uploads.push_back({x, y, w, h});
    // Source rows lie stride bytes apart, the copy's rows 64 x 4, so the rectangle goes over row
    // by row; data points at its own first texel.
    for (int r = 0; r < h; ++r) std::copy_n(data + r * stride, w * 4, &gpu[((y + r) * 64 + x) * 4]);
  });
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  tool.Collider->SetEnabled(false);
  Frames();
  ASSERT_EQ(uploads.size(), 1u);  // a new sink gets the whole layer
  EXPECT_EQ(uploads[0].W, 64);
  EXPECT_EQ(uploads[0].H, 64);
  uploads.clear();
  Frames(3);
  EXPECT_TRUE(uploads.empty());  // nothing changed, nothing sent

  tool.Collider->SetEnabled(true);
  Frames();
  ASSERT_EQ(uploads.size(), 1u);
  // The rectangle's border rows and columns each hold a changed texel, and nothing
  // outside it changed: it is the stamp, no more, no less.
  const Upload u = uploads[0];
  const rw::PaintLayer& l = rug->Layer();
  bool top = false, bottom = false, left = false, right = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool changed = Alpha(l, x, y) != 255;
      bool in = x >= u.X && x < u.X + u.W && y >= u.Y && y < u.Y + u.H;
      if (!in) {
        EXPECT_FALSE(changed) << x << "," << y;
      }
      // A rectangle one column too wide would leave left or right false, since no changed texel
      // would sit on that border.
      if (changed) {
        top |= y == u.Y;
        bottom |= y == u.Y + u.H - 1;
        left |= x == u.X;
        right |= x == u.X + u.W - 1;
      }
    }
  EXPECT_TRUE(top && bottom && left && right);
  EXPECT_TRUE(std::equal(gpu.begin(), gpu.end(), l.Pixels()));  // the copy matches
}

TEST_F(Decals, LayerMaskDecidesWhichSurfacesArePainted) {
  rw::PaintableTexture* dirt = Surface("Dirt", DirtLayer);
  rw::PaintableTexture* stain = Surface("Stain", StainLayer);
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  Frames();
  EXPECT_EQ(Alpha(dirt->Layer(), 32, 32), 0);
  EXPECT_EQ(Alpha(stain->Layer(), 32, 32), 255);

  tool.Decal->SetLayerBit(StainLayer);
  EXPECT_TRUE(tool.Decal->HasLayerBit(StainLayer));
  tool.Decal->ClearLayerBit(DirtLayer);
  tool.Decal->ClearLayerBit(DirtLayer);  // clearing a clear bit changes nothing
  EXPECT_EQ(tool.Decal->layers, rw::Layers::Bit(StainLayer));
  // Texture() still holds the picture as first assigned, because stamps change the layer's own
  // pixels; assigning it again brings alpha back to 255, so an erase on the next frame would show.
  dirt->SetTexture(dirt->Texture());  // start the dirt over
  Frames();
  EXPECT_EQ(Alpha(dirt->Layer(), 32, 32), 255);
  EXPECT_EQ(Alpha(stain->Layer(), 32, 32), 0);
}

// Three conditions are broken in turn: collider off, object inactive, tool 1 m up. The ratio has
// to stay at exactly 1 through all of them, so the drop at the end can come only from the last
// frame, where the conditions hold together.
TEST_F(Decals, PaintsOnlyWhileTheSwitchIsOnAndTheSurfaceShown) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  tool.Collider->SetEnabled(false);
  Frames(3);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);
  tool.Collider->SetEnabled(true);
  rug->Object().SetActive(false);
  Frames(3);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);
  rug->Object().SetActive(true);
  tool.Object->GetTransform().SetPosition({0, 1.0f, 0});  // resting height: too far above
  Frames(3);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);
  tool.Object->GetTransform().SetPosition({0, 0.05f, 0});
  Frames();
  EXPECT_LT(rug->Layer().Ratio(3), 1.0f);
}

TEST_F(Decals, FastStrokeLeavesNoGaps) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  Tool tool = MakeTool({-0.8f, 0, 0}, 0.25f, rw::Layers::Bit(DirtLayer));
  Frames();
  // The tool goes from column 6.4 to 57.6, about 51 texels, while the 0.25 m brush is only 8
  // texels across. Stamps at the two ends alone would leave the middle dirty, so the stroke must
  // be filled in between the two positions.
  tool.Object->GetTransform().SetPosition({0.8f, 0.05f, 0});  // 1.6 m in one frame
  Frames();
  for (int x = 6; x <= 57; ++x) EXPECT_EQ(Alpha(rug->Layer(), x, 32), 0) << x;
}

TEST_F(Decals, PlanarMappingFollowsTheObjectsTransform) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  rug->GetTransform().LocalPosition = {10, 0, 0};
  rug->GetTransform().SetLocalEulerAngles({0, 90, 0});
  rug->GetTransform().LocalScale = {2, 1, 2};  // 4 x 4 m now
  // World (10, 0, -1): rotating by +90 degrees about y maps local +x to world -z, so
  // this is local x = +0.5 (of 2): u = 0.75, v = 0.5.
  MakeTool({10, 0, -1}, 0.25f, rw::Layers::Bit(DirtLayer));
  Frames();
  // u 0.75 x 64 gives column 48 and v 0.5 x 64 gives row 32. Column 16 is where the stamp would
  // land if the rotation ran the other way; (32, 48) lies along the other texture axis.
  EXPECT_EQ(Alpha(rug->Layer(), 48, 32), 0);
  EXPECT_EQ(Alpha(rug->Layer(), 16, 32), 255);
  EXPECT_EQ(Alpha(rug->Layer(), 32, 48), 255);
}

TEST_F(Decals, TintMovesEveryChannelTowardTheColour) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer, 64, {0, 0, 0, 0});
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  tool.Decal->Brush.Blend = rw::BrushBlend::Tint;
  tool.Decal->Brush.Color = {0.2f, 0.4f, 1.0f, 0.8f};
  // Half strength moves a channel half the way from 0 to its target in one stamp: 0.2 x 255 = 51
  // gives 26 after rounding, 0.4 gives 102 and so 51, 1.0 gives 128, 0.8 gives 204 and so 102.
  tool.Decal->Brush.Strength = 0.5f;
  Frames();
  const uint8_t* t = rug->Layer().Texel(32, 32);
  EXPECT_NEAR(t[0], 26, 1);
  EXPECT_NEAR(t[1], 51, 1);
  EXPECT_NEAR(t[2], 128, 1);
  EXPECT_NEAR(t[3], 102, 1);
  // The resting tool keeps stamping, and each stamp halves the gap that is left, so 20 more frames
  // bring every channel to within a level of its target.
  Frames(20);
  t = rug->Layer().Texel(32, 32);
  EXPECT_NEAR(t[2], 255, 1);
  EXPECT_NEAR(t[3], 204, 1);
}

TEST_F(Decals, TemplateCopiesPaintOnTheirOwnPixels) {
  rw::PaintableTexture* original = Surface("Rug", DirtLayer);
  original->Object().SetActive(false);
  rw::SceneObject* copy = World.Instantiate(original->Object());
  copy->SetActive(true);
  MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  Frames();
  EXPECT_EQ(Alpha(copy->GetComponent<rw::PaintableTexture>()->Layer(), 32, 32), 0);
  EXPECT_EQ(Alpha(original->Layer(), 32, 32), 255);
}

TEST_F(Decals, MalformedTextureIsRefusedWithOneLogLine) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  rw::LogCapture log;
  auto bad = std::make_shared<rw::PaintImage>();
  bad->Width = 4;
  bad->Height = 4;
  // A 4 x 4 image needs 4 x 4 x 4 = 64 bytes, so 10 do not match its size. This image and the null
  // after it are refused one by one, which is why the log line is counted twice.
  bad->Pixels.resize(10);
  rug->SetTexture(bad);
  rug->SetTexture(nullptr);
  EXPECT_EQ(log.Count("paint: 'Rug' was given an empty or malformed texture; it keeps its pixels"), 2);
  EXPECT_EQ(rug->Layer().Width(), 64);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);
}

TEST_F(Decals, TouchPainterPaintsWhereTheRayMeetsItsLayers) {
  rw::PaintableTexture* dirt = Surface("Dirt", DirtLayer);
  rw::PaintableTexture* stain = Surface("Stain", StainLayer);
  rw::TouchPainter* painter = World.CreateObject("Squeegee")->AddComponent<rw::TouchPainter>();
  painter->Brush.Size = 0.5f;
  painter->Brush.Hardness = 1;
  painter->Brush.Strength = 1;
  std::vector<rw::PaintableTexture*> targets = Paint.ActivePaintables();
  // Straight down at x = 0.5 on the 2 m quads: u = 0.75, so texel column 48.
  rw::Ray down{{0.5f, 3, 0}, {0, -1, 0}};
  EXPECT_EQ(painter->PaintRay(targets, &down), 0);  // ray mask 0: resting
  painter->RayMask = rw::Layers::Bit(StainLayer);
  EXPECT_EQ(painter->PaintRay(targets, &down), 1);
  EXPECT_EQ(Alpha(stain->Layer(), 48, 32), 0);
  EXPECT_EQ(Alpha(dirt->Layer(), 48, 32), 255);
  rw::Ray away{{5, 3, 0}, {0, -1, 0}};
  EXPECT_EQ(painter->PaintRay(targets, &away), 0);  // off the quad
}

// The tool as the game builds it: a model with a box collider and a kinematic body, the
// decal painting while that collider is on, and zones seeing the same collider.
TEST_F(Decals, DecalFollowsTheToolModelsCollider) {
  rw::PhysicsServer physics(World);
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  rw::SceneObject* model = World.CreateObject("Model", nullptr, [&](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0, 0.05f, 0};
    auto* box = o.AddComponent<rw::BoxCollider>();
    box->Size = {0.3f, 0.1f, 0.3f};
    box->SetEnabled(false);  // idle
    o.AddComponent<rw::Rigidbody>()->IsKinematic = true;
    auto* decal = o.AddComponent<rw::PaintDecal>();
    decal->layers = rw::Layers::Bit(DirtLayer);
    decal->Brush.Size = 0.3f;
    decal->PaintWhileOn = box;
  });
  Frames(5);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);
  model->GetComponent<rw::BoxCollider>()->SetEnabled(true);  // press
  Frames(5);
  EXPECT_LT(rug->Layer().Ratio(3), 1.0f);
  float pressed = rug->Layer().Ratio(3);
  model->GetComponent<rw::BoxCollider>()->SetEnabled(false);  // release
  Frames(5);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), pressed);
}

TEST_F(Decals, TouchPainterFollowsThePointerThroughTheMainCamera) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer);
  rw::TouchPainter* painter = World.CreateObject("Squeegee")->AddComponent<rw::TouchPainter>();
  painter->RayMask = rw::Layers::Bit(DirtLayer);
  painter->Brush.Size = 0.25f;
  painter->Brush.Hardness = 1;
  painter->Brush.Strength = 1;
  // Straight down from 5 m: the centre of a 640 x 640 screen is the rug's centre.
  glm::mat4 view = glm::lookAt(glm::vec3(0, 5, 0.0001f), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
  glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  rw::MainCameraRay::SetMatrices(view, proj, {0, 0, 640, 640});
  rw::InputFeed::Reset();
  rw::InputFeed::BeginFrame();
  rw::InputFeed::PointerMove({320, 320});
  Frames();
  EXPECT_EQ(Alpha(rug->Layer(), 32, 32), 255);  // hovering does not paint
  rw::InputFeed::BeginFrame();
  rw::InputFeed::PointerButton(0, true);
  Frames();
  EXPECT_EQ(Alpha(rug->Layer(), 32, 32), 0);
  EXPECT_EQ(Alpha(rug->Layer(), 10, 32), 255);
  // Input and the camera ray are static state that outlasts this test; a held button or leftover
  // camera would reach later ones. The checks above are EXPECTs, which do not return early, so
  // this cleanup is reached.
  rw::InputFeed::BeginFrame();
  rw::InputFeed::PointerButton(0, false);
  rw::InputFeed::Reset();
  rw::MainCameraRay::SetSource({});
}

TEST_F(Decals, DegenerateSurfacesAndHugeBrushesPaintSafely) {
  rw::PaintableTexture* flat = Surface("Flat", DirtLayer);
  // A zero scale squeezes x and z to nothing, so the transform has no inverse to carry a world
  // point back to the quad; the layer must come through unpainted.
  flat->GetTransform().LocalScale = {0, 1, 0};  // scaled to nothing
  rw::PaintableTexture* rug = Surface("Rug", StainLayer);
  rug->GetTransform().LocalPosition = {0, 0, 50};
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer) | rw::Layers::Bit(StainLayer));
  Frames(2);
  EXPECT_FLOAT_EQ(flat->Layer().Ratio(3), 1.0f);
  // A brush of a kilometre over the rug clears it whole, without a mask of gigabytes.
  tool.Decal->Brush.Size = 1000;
  // At 32 texels per metre the brush is 32000 texels across, about a billion weights if its mask
  // were built in full. Clearing the 64 x 64 layer needs only the part that overlaps it.
  tool.Object->GetTransform().SetPosition({0, 0.05f, 50});
  Frames();
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 0.0f);
}
