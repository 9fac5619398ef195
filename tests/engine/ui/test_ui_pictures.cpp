// Interface pictures checked at known pixels: fills, rich text, panels and batching.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UIFixture.h"

using namespace rw;

namespace {
// Draws small interfaces with the headless renderer, reads the frame back and compares chosen
// pixels or counts draw calls. A test builds its widgets under CanvasRoot, runs a Frame to lay out
// and draw them, then takes the picture with ReadFrame, and repeats both steps after each change
// it wants to see. The base SetUp has to run before the canvas is made, since it starts the
// renderer and the interface.
struct UIPictures : rwtest::UIFixture {
  SceneObject* CanvasRoot = nullptr;
  void SetUp() override {
    UIFixture::SetUp();
    CanvasRoot = UIFactory::Canvas("MainCanvas");
  }
  // Compares red, green and blue, each on its own, and ignores want.a. The wanted colour runs from
  // 0 to 1 and the pixel from 0 to 255, and tol is in pixel steps.
  bool IsColor(uint32_t c, glm::vec4 want, int tol = 6) {
    return std::abs(R(c) - want.r * 255) <= tol && std::abs(G(c) - want.g * 255) <= tol &&
           std::abs(B(c) - want.b * 255) <= tol;
  }
};
}  // namespace

TEST_F(UIPictures, HalfFilledBarLeavesItsRightHalfEmpty) {
  // A plain image under a filled one: what is not filled shows the background.
  Image* back = UIFactory::ImageBox(CanvasRoot, "Back", {0, 0}, {100, 100}, {400, 40}, {0, 0, 1, 1});
  Image* fill = UIFactory::ImageBox(&back->Object(), "Fill", {0, 0}, {0, 0}, {400, 40}, {1, 0, 0, 1});
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.5f;
  Frame();
  Keep("fill_half");
  FrameImage img = Renderer::ReadFrame();
  EXPECT_TRUE(IsColor(img.At(110, 120), {1, 0, 0, 1}));
  // The bar runs from x = 100 to 500, so half of it ends at 300; 295 and 305 lie just either side
  // of that edge.
  EXPECT_TRUE(IsColor(img.At(295, 120), {1, 0, 0, 1}));
  EXPECT_TRUE(IsColor(img.At(305, 120), {0, 0, 1, 1}));
  EXPECT_TRUE(IsColor(img.At(490, 120), {0, 0, 1, 1}));
  // Vertical fills grow from the bottom; origin 1 from the top.
  fill->fillMethod = FillMethod::Vertical;
  fill->fillAmount = 0.25f;
  Frame();
  img = Renderer::ReadFrame();
  // The bar is 40 high, from y = 100 to 140, so a quarter is 10 pixels: 130 to 140 when filled
  // from the bottom, 100 to 110 from the top.
  EXPECT_TRUE(IsColor(img.At(300, 136), {1, 0, 0, 1}));
  EXPECT_TRUE(IsColor(img.At(300, 124), {0, 0, 1, 1}));
  fill->fillOrigin = 1;
  Frame();
  img = Renderer::ReadFrame();
  EXPECT_TRUE(IsColor(img.At(300, 104), {1, 0, 0, 1}));
  EXPECT_TRUE(IsColor(img.At(300, 136), {0, 0, 1, 1}));
}

TEST_F(UIPictures, RadialFillSweepsClockwiseFromTheTop) {
  Image* back = UIFactory::ImageBox(CanvasRoot, "Back", {0, 0}, {100, 100}, {200, 200}, {0, 0, 1, 1});
  Image* fill = UIFactory::ImageBox(&back->Object(), "Fill", {0, 0}, {0, 0}, {200, 200}, {1, 0, 0, 1});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;  // top
  // A quarter turn from the top covers just the upper right quarter around the centre at (200,
  // 200).
  fill->fillAmount = 0.25f;
  Frame();
  Keep("fill_radial");
  FrameImage img = Renderer::ReadFrame();
  EXPECT_TRUE(IsColor(img.At(260, 140), {1, 0, 0, 1}));  // upper right quarter
  EXPECT_TRUE(IsColor(img.At(140, 140), {0, 0, 1, 1}));  // upper left
  EXPECT_TRUE(IsColor(img.At(260, 260), {0, 0, 1, 1}));  // lower right
}

TEST_F(UIPictures, RichTextColoursOnlyTheTaggedWord) {
  SceneObject* box = UIFactory::Element(CanvasRoot, "Box", {0, 0}, {50, 50}, {900, 80});
  Text* t = UIFactory::Label(box, "Label", "plain words <color=#FF0000>RED</color> then plain", 48, {0, 0, 0, 1});
  t->alignment = TextAnchor::MiddleLeft;
  t->wrap = false;
  Frame();
  Keep("rich_text");
  FrameImage img = Renderer::ReadFrame();
  // The start values lie outside the picture, so the first red pixel sets both ends, and a redMax
  // still at -1 means there was none.
  int redMin = 100000, redMax = -1, dark = 0;
  for (int y = 50; y < 130; ++y)
    for (int x = 50; x < 950; ++x) {
      uint32_t c = img.At(x, y);
      if (R(c) > 180 && G(c) < 90 && B(c) < 90) redMin = std::min(redMin, x), redMax = std::max(redMax, x);
      if (R(c) < 60 && G(c) < 60 && B(c) < 60) ++dark;
    }
  ASSERT_GE(redMax, 0) << "no red pixels";
  // "plain words " comes first, so red starts well right of the left edge and the
  // word is about three capitals wide.
  EXPECT_GT(redMin, 250);
  EXPECT_LT(redMax - redMin, 150);
  EXPECT_GT(dark, 500);  // the plain words are drawn in black
  // The tags themselves are not shown: the whole line is shorter than with plain tags.
  t->supportRichText = false;
  Frame();
  FrameImage plain = Renderer::ReadFrame();
  int rightmost = 0;
  for (int y = 50; y < 130; ++y)
    for (int x = 50; x < 1280; ++x)
      if (R(plain.At(x, y)) < 60) rightmost = std::max(rightmost, x);
  // With markup off the tags are drawn as letters, which pushes the line past x = 950, the right
  // end of the box.
  EXPECT_GT(rightmost, 950);
}

TEST_F(UIPictures, PanelOfWidgetsFromTheAtlasIsOneDrawCall) {
  SceneObject* panel = UIFactory::Panel(CanvasRoot, "Panel", {0.5f, 0.5f}, {0, 0}, {700, 500});
  UIFactory::Label(panel, "Title", "Settings", 40);
  UIFactory::TextButton(panel, "Ok", "OK", {0.5f, 1}, {0, -60});
  UIFactory::Bar(panel, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 32}, 0.7f);
  UIFactory::MakeSlider(panel, "Slider", {0.5f, 0.5f}, {0, 60}, {400, 40});
  UIFactory::MakeToggle(panel, "Toggle", "Music", {0.5f, 0.5f}, {0, -80}, true);
  Frame();
  // Panel, text and controls all take their pixels from the one atlas texture, so nothing forces a
  // second batch.
  EXPECT_EQ(Renderer::Stats().OverlayDrawCalls, 1);
  // A picture of its own (a frame capture) breaks the batch around it.
  Image* pic = UIFactory::ImageBox(panel, "Picture", {0, 0}, {20, 20}, {80, 60}, glm::vec4(1));
  pic->texture = std::make_shared<Texture>(4, 4);
  UIFactory::Label(panel, "After", "after", 20);
  Frame();
  // The widgets before the picture, the picture with its own texture, and the label after it.
  EXPECT_EQ(Renderer::Stats().OverlayDrawCalls, 3);
}

TEST_F(UIPictures, CreamPanelHasADarkOutlineAndRoundedCorners) {
  UIFactory::Panel(CanvasRoot, "Panel", {0, 0}, {100, 100}, {300, 200});
  Frame();
  Keep("panel");
  FrameImage img = Renderer::ReadFrame();
  // (101, 101) is inside the panel's rectangle, one pixel in from its corner, so background there
  // shows the rounding; (101, 200) is on the straight left edge.
  uint32_t inside = img.At(250, 200), edge = img.At(101, 200), corner = img.At(101, 101);
  EXPECT_TRUE(IsColor(inside, UIStyle::Cream, 3));
  EXPECT_LT(R(edge), 140);  // outline
  uint32_t bg = img.At(50, 50);
  EXPECT_EQ(corner, bg);  // rounded away
}

TEST_F(UIPictures, MainCanvas2DrawsAboveMainCanvas) {
  SceneObject* top = UIFactory::Canvas("MainCanvas2");
  UIFactory::ImageBox(top, "Over", {0, 0}, {0, 0}, {200, 200}, {0, 1, 0, 1});
  // Created last, so it would be on top if creation order decided. The canvas comes first, for
  // drawing and for hits alike.
  UIFactory::ImageBox(CanvasRoot, "Under", {0, 0}, {0, 0}, {200, 200}, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(IsColor(Renderer::ReadFrame().At(100, 100), {0, 1, 0, 1}));
  auto hits = UI::RaycastAll({100, 100});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Object->Name(), "Over");
  EXPECT_EQ(hits[1].Object->Name(), "Under");
}

TEST_F(UIPictures, CanvasGroupAlphaFadesEverythingBelowIt) {
  SceneObject* panel = UIFactory::Element(CanvasRoot, "Fade", {0, 0}, {0, 0}, {200, 200});
  UIFactory::ImageBox(panel, "Red", {0, 0}, {0, 0}, {200, 200}, {1, 0, 0, 1});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frame();
  uint32_t bg = Renderer::ReadFrame().At(600, 600);
  uint32_t c = Renderer::ReadFrame().At(100, 100);
  // Half red over the background gives (255 + background) / 2 in red and half the background in
  // green. (600, 600) lies outside the faded panel and shows the bare background.
  EXPECT_NEAR(R(c), (255 + R(bg)) / 2, 3);
  EXPECT_NEAR(G(c), G(bg) / 2, 3);
}

TEST_F(UIPictures, AnIconRenderedOffscreenBecomesASprite) {
  SceneObject* cam = World.CreateObject("IconCamera");
  auto* c = cam->AddComponent<Camera>();
  c->BackgroundColor = {0.9f, 0.2f, 0.6f, 1};  // nothing in view: the icon is this colour
  TexturePtr shot = Renderer::RenderToTexture(*c, 32, 32);
  ASSERT_TRUE(shot);
  const Sprite* icon = UIAtlas::Get().AddSprite("TestIcon", *shot);
  ASSERT_TRUE(icon);
  Image* img = UIFactory::ImageBox(CanvasRoot, "Icon", {0, 0}, {100, 100}, {64, 64}, glm::vec4(1));
  img->sprite = icon;
  Frame();
  EXPECT_TRUE(IsColor(Renderer::ReadFrame().At(132, 132), {0.9f, 0.2f, 0.6f, 1}, 3));
  // Adding the name again repaints the sprite the image already shows.
  std::vector<uint8_t> blue(32 * 32 * 4, 0);
  // Four bytes a pixel in the order red, green, blue, alpha; red and green stay at 0.
  for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = 255, blue[i + 3] = 255;
  // The same pointer must come back, since the image still holds it and is not assigned again.
  EXPECT_EQ(UIAtlas::Get().AddSprite("TestIcon", 32, 32, blue.data()), icon);
  Frame();
  EXPECT_TRUE(IsColor(Renderer::ReadFrame().At(132, 132), {0, 0, 1, 1}, 3));
}

TEST_F(UIPictures, TextShadowLiesUnderTheLettersOffsetDownRight) {
  SceneObject* box = UIFactory::Element(CanvasRoot, "Box", {0, 0}, {100, 100}, {400, 100});
  Text* t = UIFactory::Label(box, "Label", "HI", 60, glm::vec4(1));
  auto darkPixels = [&] {
    FrameImage img = Renderer::ReadFrame();
    int n = 0;
    for (int y = 100; y < 200; ++y)
      for (int x = 100; x < 500; ++x)
        if (R(img.At(x, y)) < 30) ++n;
    return n;
  };
  Frame();
  // White letters without a shadow give no dark pixels, so those counted later come from the
  // shadow.
  EXPECT_EQ(darkPixels(), 0);
  t->shadowColor = {0, 0, 0, 1};
  t->shadowOffset = {4, 4};
  Frame();
  Keep("text_shadow");
  EXPECT_GT(darkPixels(), 50);
}
