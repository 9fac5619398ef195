/*
 * Text goes through three steps: ParseRichText turns it into coloured characters, BreakLines
 * places them on lines in pixels relative to each line's start, and Populate aligns those lines in
 * the rectangle and emits a quad per drawable glyph. Measure and Populate share the first two
 * steps through Lay, which keeps a single result in Cache_. Asking for a different width or pixel
 * size therefore replaces the layout held before.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace rw {

// Breaks the characters into lines of at most `maxWidth` pixels (0: only at newlines).
std::vector<Text::Line> Text::BreakLines(const std::vector<RichChar>& chars, int px, float maxWidth) {
  Font& font = Font::Get();
  std::vector<Line> lines(1);
  float pen = 0;
  size_t lineStart = 0;  // index into chars where the current line began
  // SIZE_MAX means the current line has no space to break at yet.
  size_t lastSpace = SIZE_MAX;
  for (size_t i = 0; i < chars.size(); ++i) {
    uint32_t cp = chars[i].Codepoint;
    if (cp == '\n') {
      lines.back().Width = pen;
      lines.emplace_back();
      pen = 0;
      lineStart = i + 1;
      lastSpace = SIZE_MAX;
      continue;
    }
    const Glyph& g = font.GetGlyph(cp, px, chars[i].Bold);
    float kern = (i > lineStart) ? font.Kerning(chars[i - 1].Codepoint, cp, px, chars[i].Bold) : 0;
    // Spaces may hang over the edge, and half a pixel of excess is tolerated. The lineStart test
    // lets a glyph wider than the whole line still be placed, instead of breaking before it.
    if (maxWidth > 0 && cp != ' ' && pen + kern + g.Advance > maxWidth + 0.5f && i > lineStart) {
      if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
        // Move the word after the last space to a new line.
        Line& cur = lines.back();
        // With advances of 10 and a width of 45, "ab cd" overflows at d. The glyphs a and b stay,
        // giving width 20; the space is dropped, c moves from x 30 to 0, and the pen goes from 40
        // to 10, where d follows.
        size_t keep = 0;
        while (keep < cur.Glyphs.size() && cur.Glyphs[keep].Index < lastSpace) ++keep;
        std::vector<Placed> moved(cur.Glyphs.begin() + static_cast<long>(keep), cur.Glyphs.end());
        cur.Width = keep ? cur.Glyphs[keep - 1].X + font.GetGlyph(chars[cur.Glyphs[keep - 1].Index].Codepoint, px,
                                                                  chars[cur.Glyphs[keep - 1].Index].Bold)
                                                        .Advance
                         : 0;
        cur.Glyphs.resize(keep);
        // Skip the space itself.
        while (!moved.empty() && chars[moved.front().Index].Codepoint == ' ') moved.erase(moved.begin());
        lines.emplace_back();
        float shift = moved.empty() ? 0 : moved.front().X;
        for (auto& m : moved) lines.back().Glyphs.push_back({m.X - shift, m.Index});
        // When the overflowing letter starts its word, nothing moves and the new line starts empty.
        pen = moved.empty() ? 0 : pen - shift;
        lineStart = lastSpace + 1;
        lastSpace = SIZE_MAX;
      } else {
        lines.back().Width = pen;
        lines.emplace_back();
        pen = 0;
        lineStart = i;
      }
      kern = 0;
    }
    if (cp == ' ') lastSpace = i;
    pen += kern;
    lines.back().Glyphs.push_back({pen, i});
    pen += g.Advance;
  }
  lines.back().Width = pen;
  // Trailing spaces do not count for alignment.
  for (auto& l : lines) {
    while (!l.Glyphs.empty() && chars[l.Glyphs.back().Index].Codepoint == ' ') {
      l.Width = l.Glyphs.back().X;
      l.Glyphs.pop_back();
    }
  }
  return lines;
}

const Text::LaidOut& Text::Lay(int px, float wrapWidth) {
  LaidOut& c = Cache_;
  // Colour is part of the key because it is baked into the parsed characters. Alignment, Tint,
  // shadow and line spacing are applied after this step, so changing them needs no new layout.
  if (c.Px != px || c.WrapWidth != wrapWidth || c.Bold != bold || c.Rich != supportRichText || c.Color != color ||
      c.Source != text) {
    c.Source = text;
    c.Px = px;
    c.WrapWidth = wrapWidth;
    c.Bold = bold;
    c.Rich = supportRichText;
    c.Color = color;
    c.Chars = ParseRichText(text, color, bold, supportRichText);
    c.Lines = BreakLines(c.Chars, px, wrapWidth);
  }
  return c;
}

glm::vec2 Text::Measure(float width, float scale) {
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  const auto& lines = Lay(px, wrap ? width : 0).Lines;
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.Width);
  FontMetrics m = Font::Get().Metrics(px, bold);
  // There is at least one line even for empty text, so an empty label still measures one line
  // high.
  return {w, m.LineHeight * lineSpacing * static_cast<float>(lines.size())};
}

void Text::Populate(UIGeometry& out, const UIRect& r, float scale) {
  Font& font = Font::Get();
  if (!font.IsValid() || text.empty()) return;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  const LaidOut& laid = Lay(px, wrap ? r.W : 0);
  const auto& chars = laid.Chars;
  const auto& lines = laid.Lines;
  FontMetrics m = font.Metrics(px, bold);
  float lineH = m.LineHeight * lineSpacing;
  // The last line counts only its ascent and descent, not the spacing after it. Two lines of
  // height 30 with ascender 22 and descender -6 take 60 - (30 - 28) = 58 pixels.
  float total = lineH * static_cast<float>(lines.size()) - (lineH - (m.Ascender - m.Descender));
  int a = static_cast<int>(alignment);
  // This relies on TextAnchor listing three columns per row: LowerCenter is 7, so column 1 and row
  // 2.
  int col = a % 3, row = a / 3;
  float top = row == 0 ? r.Y : row == 1 ? r.Y + (r.H - total) / 2 : r.Y + r.H - total;
  // The drop shadow first, so the letters lie on it.
  bool shadow = shadowColor.a > 0;
  glm::vec2 shadowShift = glm::round(shadowOffset * scale);
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      float left = col == 0 ? r.X : col == 1 ? r.X + (r.W - line.Width) / 2 : r.X + r.W - line.Width;
      // Whole pixels keep glyphs crisp.
      float baseline = std::round(top + m.Ascender + lineH * static_cast<float>(li));
      left = std::round(left);
      for (const Placed& p : line.Glyphs) {
        const RichChar& c = chars[p.Index];
        const Glyph& g = font.GetGlyph(c.Codepoint, px, c.Bold);
        // Skipping the quad leaves no hole in the layout, since the glyph's advance is already
        // part of the following X positions.
        if (!g.Drawable) continue;
        glm::vec2 p0{left + p.X + static_cast<float>(g.BearingX), baseline - static_cast<float>(g.BearingY)};
        p0 = glm::round(p0);
        glm::vec4 cc = c.Color * Tint;
        if (pass == 0) {
          p0 += shadowShift;
          // The shadow takes its alpha partly from the letter, so both fade together.
          cc = glm::vec4(glm::vec3(shadowColor), shadowColor.a * cc.a);
        }
        out.Quad(p0, p0 + glm::vec2(g.W, g.H), {g.Uv.x, g.Uv.y}, {g.Uv.z, g.Uv.w}, PackColor(cc));
      }
    }
}

}  // namespace rw
