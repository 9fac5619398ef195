// Text labels: wrapping at spaces, alignment in the rectangle, glyphs at whole pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UIFixture.h"

using namespace rw;

namespace {
struct TextLayout : rwtest::UIFixture {
  SceneObject* Root = nullptr;
  void SetUp() override {
    Draws = false;
    UIFixture::SetUp();
    Root = UIFactory::Canvas("MainCanvas");
  }
  // Bounds of the glyph quads of the whole canvas, and how many distinct rows of them.
  struct Ink {
    float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f;
    int Lines = 0;
  };
  Ink Measure() {
    UI::Layout(1280, 720);
    DrawList2D list;
    UI::BuildDrawList(list);
    Ink ink;
    std::vector<float> baselines;
    for (size_t q = 0; q + 3 < list.Vertices.size(); q += 4) {
      glm::vec2 a = list.Vertices[q].Position, b = list.Vertices[q + 2].Position;
      ink.X0 = std::min(ink.X0, a.x), ink.Y0 = std::min(ink.Y0, a.y);
      ink.X1 = std::max(ink.X1, b.x), ink.Y1 = std::max(ink.Y1, b.y);
      EXPECT_EQ(a.x, std::round(a.x));
      EXPECT_EQ(a.y, std::round(a.y));
      float bottom = b.y;
      if (std::none_of(baselines.begin(), baselines.end(), [&](float y) { return std::abs(y - bottom) < 12; }))
        baselines.push_back(bottom);
    }
    ink.Lines = static_cast<int>(baselines.size());
    return ink;
  }
};
}  // namespace

TEST_F(TextLayout, WrapsAtSpacesInsideItsWidth) {
  SceneObject* box = UIFactory::Element(Root, "Box", {0, 0}, {100, 100}, {300, 400});
  Text* t = UIFactory::Label(box, "Label", "the quick brown fox jumps over the lazy dog", 32);
  t->alignment = TextAnchor::UpperLeft;
  Ink ink = Measure();
  EXPECT_GE(ink.X0, 100);
  EXPECT_LE(ink.X1, 400.5f);
  EXPECT_GE(ink.Lines, 3);
  EXPECT_GE(ink.Y0, 100);
  glm::vec2 m = t->Measure(300, 1);
  EXPECT_LE(m.x, 300.5f);
  t->wrap = false;
  Ink one = Measure();
  EXPECT_EQ(one.Lines, 1);
  EXPECT_GT(one.X1, 400);  // runs over
}

// Whatever letter runs over (the first of a word included), every line stays inside
// the box and no line is left empty.
TEST_F(TextLayout, EveryWidthKeepsTheWordsInside) {
  SceneObject* box = UIFactory::Element(Root, "Box", {0, 0}, {100, 100}, {300, 400});
  Text* t = UIFactory::Label(box, "Label", "warm water lifts grime from wool", 24);
  t->alignment = TextAnchor::UpperLeft;
  auto* rt = box->GetComponent<RectTransform>();
  for (int w = 120; w <= 300; w += 3) {
    rt->SizeDelta = {static_cast<float>(w), 400};
    Ink ink = Measure();
    EXPECT_LE(ink.X1, 100 + w + 0.5f) << "width " << w;
    EXPECT_LE(ink.Lines, 6) << "width " << w;
    const glm::vec2 m = t->Measure(static_cast<float>(w), 1);
    EXPECT_LE(m.y / ink.Lines, 40) << "width " << w << ": an empty line";
  }
}

TEST_F(TextLayout, ANewlineBreaksAndAWordLongerThanTheLineIsCut) {
  SceneObject* box = UIFactory::Element(Root, "Box", {0, 0}, {100, 100}, {200, 400});
  Text* t = UIFactory::Label(box, "Label", "a\nb", 32);
  EXPECT_EQ(Measure().Lines, 2);
  t->text = "Supercalifragilistic";  // no space to break at
  Ink ink = Measure();
  EXPECT_GE(ink.Lines, 2);
  EXPECT_LE(ink.X1, 300.5f);
}

TEST_F(TextLayout, AlignmentPlacesTheTextInTheRectangle) {
  SceneObject* box = UIFactory::Element(Root, "Box", {0, 0}, {100, 100}, {600, 300});
  Text* t = UIFactory::Label(box, "Label", "Coins", 40);
  struct Case {
    TextAnchor A;
    int Col, Row;
  } cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2},
               {TextAnchor::UpperRight, 2, 0}, {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::MiddleLeft, 0, 1}};
  for (auto& c : cases) {
    t->alignment = c.A;
    Ink ink = Measure();
    float cx = (ink.X0 + ink.X1) / 2, cy = (ink.Y0 + ink.Y1) / 2;
    SCOPED_TRACE(static_cast<int>(c.A));
    if (c.Col == 0) {
      EXPECT_LT(ink.X0, 110);
    }
    if (c.Col == 1) {
      EXPECT_NEAR(cx, 400, 4);
    }
    if (c.Col == 2) {
      EXPECT_GT(ink.X1, 690);
    }
    if (c.Row == 0) {
      EXPECT_LT(ink.Y0, 115);
    }
    if (c.Row == 1) {
      EXPECT_NEAR(cy, 250, 8);
    }
    if (c.Row == 2) {
      EXPECT_GT(ink.Y1, 380);
    }
  }
}

TEST_F(TextLayout, AWordWhoseFirstLetterOverflowsMovesWholeToTheNextLine) {
  // The line is just too short for the first letter after the space: the whole word must
  // start the next line at its left edge, not leave that letter behind at the far right.
  SceneObject* box = UIFactory::Element(Root, "Box", {0, 0}, {100, 100}, {1000, 400});
  Text* t = UIFactory::Label(box, "Label", "ab c", 32);
  t->alignment = TextAnchor::UpperLeft;
  t->wrap = false;
  const float upToC = t->Measure(0, 1).x;
  box->GetComponent<RectTransform>()->SizeDelta.x = upToC - 2;
  t->wrap = true;
  t->text = "ab cd";
  Ink ink = Measure();
  EXPECT_EQ(ink.Lines, 2);
  EXPECT_LE(ink.X1, 100 + upToC);
}
