#pragma once
// A text label: `text` in `fontSize` canvas units, aligned in its rectangle, wrapped at
// spaces when `wrap` is set (else it runs over), with <color=...> and <b> rich-text
// tags when `supportRichText` is set. Glyphs are rasterized at the drawn pixel size.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace rw {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  RW_COMPONENT(Text)
  std::string text;
  float fontSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool supportRichText = true;
  float lineSpacing = 1.0f;
  // A drop shadow under the letters (alpha 0: none), for labels over the 3D scene.
  glm::vec4 shadowColor{0, 0, 0, 0};
  glm::vec2 shadowOffset{2, 2};

  Text() { raycastTarget = false; }
  explicit Text(std::string t, float size = 28) : text(std::move(t)), fontSize(size) { raycastTarget = false; }
  void Populate(UIGeometry& out, const UIRect& r, float scale) override;
  // Width and height the text takes when laid out `width` pixels wide (0: no wrapping).
  glm::vec2 Measure(float width, float scale);

 private:
  struct Placed {
    float X;  // pen x within the line
    size_t Index;
  };
  struct Line {
    std::vector<Placed> Glyphs;
    float Width = 0;
  };
  // The parsed characters broken into lines, kept while nothing they depend on changes:
  // parsing and line breaking are most of a label's cost, and labels rarely change.
  struct LaidOut {
    std::string Source;
    int Px = 0;
    float WrapWidth = -1;
    bool Bold = false, Rich = true;
    glm::vec4 Color{-1};
    std::vector<RichChar> Chars;
    std::vector<Line> Lines;
  };
  const LaidOut& Lay(int px, float wrapWidth);
  static std::vector<Line> BreakLines(const std::vector<RichChar>& chars, int px, float maxWidth);
  LaidOut Cache_;
};

}  // namespace rw
