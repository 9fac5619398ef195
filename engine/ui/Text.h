#pragma once
// A text label: `text` in `fontSize` canvas units, aligned in its rectangle, wrapped at
// spaces when `wrap` is set (else it runs over), with <color=...> and <b> rich-text
// tags when `supportRichText` is set. Glyphs are rasterized at the drawn pixel size.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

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

  Text() { raycastTarget = false; }
  explicit Text(std::string t, float size = 28) : text(std::move(t)), fontSize(size) { raycastTarget = false; }
  void Populate(UIGeometry& out, const UIRect& r, float scale) override;
  // Width and height the text takes when laid out `width` pixels wide (0: no wrapping).
  glm::vec2 Measure(float width, float scale);
};

}  // namespace rw
