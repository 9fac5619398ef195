/*
 * Reads texels out of four-byte RGBA pictures and builds the fixed look and dirt layers that the
 * picture tests draw. The readers share one row-by-row texel layout, and the stain patches are
 * kept as fractions of the rug, so one look serves pictures of different sizes.
 */
#pragma once
// Small readers for the procedural pictures: texels, alpha, coverage, and a test look.

#include <cmath>
#include <cstdint>
#include <string>

#include "content/art/RugLayout.h"
#include "engine/paint/PaintImage.h"
#include "game/session/RugLook.h"

namespace arttest {

inline const uint8_t* Texel(const rw::PaintImage& img, int x, int y) {
  // There is no bounds check, so callers must keep x and y inside the picture.
  return &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
}
inline int Alpha(const rw::PaintImage& img, int x, int y) { return Texel(img, x, y)[3]; }
inline float Luma(const uint8_t* p) { return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f; }

inline bool InRect(const RugRect& r, const rw::PaintImage& img, int x, int y) {
  // The texel's centre is tested: in a picture 200 wide, column 20 gives u = 20.5 / 200 = 0.1025,
  // inside a patch starting at 0.1, while column 19 gives 0.0975 and falls outside.
  const float u = (x + 0.5f) / img.Width, v = (y + 0.5f) / img.Height;
  return u >= r.X && u <= r.X + r.W && v >= r.Y && v <= r.Y + r.H;
}

// Share of the texels in [x0,x1)x[y0,y1) whose alpha is above a level.
inline float Covered(const rw::PaintImage& img, int x0, int y0, int x1, int y1, int above = 0) {
  int n = 0, in = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) in += Alpha(img, x, y) > above;
  // An empty window gives 0 instead of a division by zero.
  return n ? static_cast<float>(in) / n : 0.0f;
}

inline RugColor Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

inline RugLook TestLook(const std::string& pattern = "medallion") {
  RugLook look;
  look.Pattern = pattern;
  look.Palette = {Hex(0x2e4a62), Hex(0xc9b27c), Hex(0x8c2f39), Hex(0xf2ead8), Hex(0x1f1b18)};
  look.Width = 1.6f, look.Length = 2.4f;
  look.Stains["MudStainsColliders"] = {{0.1f, 0.15f, 0.2f, 0.14f}, {0.55f, 0.6f, 0.25f, 0.18f}};
  return look;
}

inline RugDirtLayer Dirt(const std::string& kind, const std::string& over = "", float amount = 0.9f,
                         uint32_t color = 0x6a4a2a) {
  RugDirtLayer d;
  d.Layer = "StainsTreatment";
  d.Kind = kind;
  d.Color = Hex(color);
  d.Amount = amount;
  d.Over = over;
  return d;
}

}  // namespace arttest
