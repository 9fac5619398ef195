#include "content/ui/CursorArt.h"

#include <array>
#include <cmath>

#include "engine/ui/UIFactory.h"

namespace content {
namespace {
// The arrow's outline in a 32x32 box, tip near the top left (room for the outline).
constexpr std::array<glm::vec2, 7> Arrow{{{2, 2}, {2, 25}, {8, 19.5f}, {12.5f, 29}, {16.5f, 27}, {12, 18}, {20, 18}}};

bool Inside(glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = Arrow.size() - 1; i < Arrow.size(); j = i++) {
    const glm::vec2 a = Arrow[i], b = Arrow[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// How much of a pixel the arrow covers, from 4x4 samples (soft edges).
float Coverage(int x, int y, float grow) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const glm::vec2 p{x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4};
      bool in = Inside(p);
      // Grow the shape by testing neighbours: the outline is the grown shape minus the arrow.
      for (int k = 0; k < 8 && !in && grow > 0; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        in = Inside(p + grow * glm::vec2(std::cos(a), std::sin(a)));
      }
      hits += in;
    }
  return static_cast<float>(hits) / 16.0f;
}
}  // namespace

rw::CursorImagePtr PointerCursorImage() {
  static rw::CursorImagePtr image = [] {
    auto img = std::make_shared<rw::CursorImage>();
    img->Width = img->Height = 32;
    img->Rgba.assign(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float outline = Coverage(x, y, 1.6f);
        const float fill = Coverage(x, y, 0);
        if (outline <= 0) continue;
        // A teal band across the arrow's middle, the interface's accent.
        const glm::vec4 body = (y >= 13 && y <= 15) ? rw::UIStyle::Teal : rw::UIStyle::Cream;
        const glm::vec4 c = body * fill + rw::UIStyle::Ink * (1 - fill);
        uint8_t* p = &img->Rgba[static_cast<size_t>((y * 32 + x) * 4)];
        p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
        p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
        p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
        p[3] = static_cast<uint8_t>(outline * 255 + 0.5f);
      }
    return rw::CursorImagePtr(img);
  }();
  return image;
}

}  // namespace content
