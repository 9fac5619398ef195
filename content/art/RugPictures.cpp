// The weaver: turns a pattern family's colour slots into a woven picture. Slots are
// sampled at pixel corners; a pixel whose corners agree takes the slot's colour, one on a
// motif edge is supersampled, so motifs stay crisp without jaggies at a cost of about
// one and a half family look-ups per pixel. Thread texture, dye-lot drift, the side
// bindings, the flat-woven end bands and the fringes go on top.

#include "content/art/RugPictures.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtNoise.h"
#include "content/art/PatternFamilies.h"
#include "content/art/RugLayout.h"
#include "engine/core/Assert.h"

namespace content::art {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

void Put(rw::PaintImage& img, int x, int y, Rgb c, float a) {
  uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
  p[0] = Byte(c.R), p[1] = Byte(c.G), p[2] = Byte(c.B), p[3] = Byte(a);
}

// Brightness of the threads at a texel: the weave structure at pixel scale.
float Weave(WeaveKind kind, int x, int y, uint32_t seed) {
  switch (kind) {
    case WeaveKind::Pile: {
      // Knots two texels square, each its own tone; the pile leans, lit from above.
      const float knot = 0.955f + 0.09f * Hash01(x >> 1, y >> 1, seed);
      return knot * ((y & 1) ? 0.965f : 1.03f) * ((x & 1) ? 0.985f : 1.0f);
    }
    case WeaveKind::Flat: {
      const float pick = 0.965f + 0.07f * Hash01(0, y >> 1, seed);
      const bool warp = ((x + ((y >> 1) & 1) * 2) & 3) == 0;
      return pick * ((y & 1) ? 0.93f : 1.05f) * (warp ? 0.95f : 1.0f);
    }
    case WeaveKind::Twill: {
      static constexpr float Diagonal[4] = {1.05f, 1.02f, 0.95f, 0.97f};
      return Diagonal[((x + y) >> 1) & 3] * (0.98f + 0.04f * Hash01(x, 0, seed)) *
             (0.985f + 0.03f * Hash01(0, y, seed + 1));
    }
    case WeaveKind::Shag: break;
  }
  return 1.0f;
}

void WeaveBody(rw::PaintImage& img, const PatternFamily& family, int top, int rows, float mx, float my, uint32_t seed) {
  const int w = img.Width;
  const NoiseGrid abrash(1, rows + 1, 1.0f, std::max(4.0f, 0.3f / my), seed + 17);
  const int bind = family.Bound ? std::max(2, static_cast<int>(std::lround(0.012f / mx))) : 0;
  const int endBand = family.Weave == WeaveKind::Shag ? 0 : std::max(2, static_cast<int>(std::lround(0.014f / my)));
  const Rgb endColor = MixRgb(family.Colors[0], family.Binding, 0.35f);

  std::vector<int> upper(w + 1), lower(w + 1);
  auto fill = [&](std::vector<int>& row, int cy) {
    for (int x = 0; x <= w; ++x) row[x] = family.Slot(x * mx, cy * my);
  };
  fill(upper, 0);
  for (int by = 0; by < rows; ++by) {
    fill(lower, by + 1);
    const int y = top + by;
    const float drift = 1.0f + family.Abrash * (abrash.At(0, static_cast<float>(by)) * 2 - 1);
    const bool end = by < endBand || by >= rows - endBand;
    for (int x = 0; x < w; ++x) {
      Rgb c;
      const int a = upper[x], b = upper[x + 1], cc = lower[x], d = lower[x + 1];
      if (a == b && a == cc && a == d) {
        c = family.Colors[a];
      } else {
        c = family.Colors[a] + family.Colors[b] + family.Colors[cc] + family.Colors[d];
        for (float oy : {0.25f, 0.75f})
          for (float ox : {0.25f, 0.75f}) c = c + family.Colors[family.Slot((x + ox) * mx, (by + oy) * my)];
        c = c * 0.125f;
      }
      float shade = Weave(family.Weave, x, y, seed) * drift;
      if (end) {
        c = endColor;
        shade = Weave(WeaveKind::Flat, x, y, seed) * 0.97f;
      }
      const int side = std::min(x, w - 1 - x);
      if (side < bind) {
        // Overcast binding: yarn wrapped round the edge, rounded and in diagonal turns.
        const float t = (side + 0.5f) / bind;
        c = family.Binding;
        shade = (0.72f + 0.38f * std::sin(t * 3.14159f * 0.5f + 0.35f)) * (((y + side) / 2) % 3 == 0 ? 0.84f : 1.0f);
      }
      shade += (Hash01(x, y, seed + 7) - 0.5f) * 0.045f;
      Put(img, x, y, c * shade, 1.0f);
    }
    upper.swap(lower);
  }
}

// Long pile: every texel belongs to a tuft (a cell of cellular noise) that takes its
// colour from the zone under its own jittered spot, so zone edges fray into tufts.
void WeaveShag(rw::PaintImage& img, const PatternFamily& family, int top, int rows, float mx, float my, uint32_t seed) {
  const int w = img.Width;
  const float cell = std::max(3.5f, 0.018f / mx);
  // Strands: fine streaks along the lie of the pile, a texel wide and several long.
  const NoiseGrid strands(w, rows + 1, 1.3f, 5.0f, seed + 5);
  for (int by = 0; by < rows; ++by)
    for (int x = 0; x < w; ++x) {
      const CellSample t = Cells(x / cell, by / cell, seed + 3);
      const float jx = ((t.Id & 0xFF) / 255.0f - 0.5f) * cell * 2.5f,
                  jy = (((t.Id >> 8) & 0xFF) / 255.0f - 0.5f) * cell * 2.5f;
      const int slot = family.Slot((x + jx) * mx, (by + jy) * my);
      // A few tufts of the other yarns heather the pile.
      const uint32_t pick = (t.Id >> 16) % 100;
      Rgb color = family.Colors[slot];
      if (pick < 3)
        color = MixRgb(color, family.Colors[2], 0.55f);
      else if (pick < 5)
        color = MixRgb(color, family.Colors[3], 0.5f);
      const float tone = 0.88f + 0.2f * ((t.Id >> 24) / 255.0f);
      // Each tuft bright at its tip, dark in the crevices between tufts.
      const float f = std::min(t.F1, 1.0f);
      const float shade =
          tone * (1.2f - 0.75f * f * f) * (0.8f + 0.36f * strands.At(x, by)) + (Hash01(x, by, seed) - 0.5f) * 0.05f;
      Put(img, x, top + by, color * shade, 1.0f);
    }
}

// Warp threads left long at the ends and gathered in bundles; the gaps between them are
// transparent so the floor shows through.
void Fringe(rw::PaintImage& img, int rows, bool topEnd, float mx, uint32_t seed) {
  const int w = img.Width, h = img.Height;
  const float spacing = std::max(3.0f, 0.011f / mx);
  const int threads = std::max(1, static_cast<int>(w / spacing));
  const float offset = (w - threads * spacing) * 0.5f;
  const Rgb cream{0.92f, 0.88f, 0.79f};
  const uint32_t endSeed = seed + (topEnd ? 11u : 23u);
  for (int r = 0; r < rows; ++r) {
    const int y = topEnd ? rows - 1 - r : h - rows + r;
    const float dist = static_cast<float>(r + 1);  // texels out from the body
    const float out = dist / rows;
    for (int x = 0; x < w; ++x) {
      const int near = static_cast<int>((x + 0.5f - offset) / spacing);
      float best = 0;
      Rgb color = cream;
      for (int i = std::max(0, near - 1); i <= std::min(threads - 1, near + 1); ++i) {
        const uint32_t hsh = Hash(static_cast<uint32_t>(i), 0, endSeed);
        const float len = rows * (0.78f + 0.22f * ((hsh & 0xFF) / 255.0f));
        if (dist > len + 0.5f) continue;
        const float sway = (((hsh >> 8) & 0xFF) / 255.0f - 0.5f) * spacing * 0.7f * out * out;
        const float cx = offset + (i + 0.5f) * spacing + sway;
        float half = spacing * (r < 2 ? 0.42f : 0.3f);
        if (dist > len - 1.5f) half *= 0.65f;  // frayed tip
        const float cov = Clamp01(half + 0.5f - std::fabs(x + 0.5f - cx));
        if (cov > best) {
          best = cov;
          const float tone = 0.88f + 0.14f * (((hsh >> 16) & 0xFF) / 255.0f);
          const float twist = ((x + r) % 3 == 0) ? 0.9f : 1.02f;
          color = cream * (tone * twist * (r < 2 ? 0.9f : 1.0f));
        }
      }
      Put(img, x, y, color, best);
    }
  }
}

}  // namespace

std::shared_ptr<rw::PaintImage> RugPattern(const RugLook& look, int width, int height, uint32_t seed) {
  RW_ASSERT(width > 0 && height > 0, "RugPattern needs a picture size above zero");
  auto img = BlankImage(width, height);
  const float rugW = look.Width > 0.05f ? look.Width : 2.0f, rugL = look.Length > 0.05f ? look.Length : 3.0f;
  const float mx = rugW / width, my = rugL / height;  // metres per texel
  const int fringe = FringeRows(look, height);
  const int rows = height - 2 * fringe;
  auto family = MakeFamily(look, rugW, rows * my, seed);
  if (family->Weave == WeaveKind::Shag)
    WeaveShag(*img, *family, fringe, rows, mx, my, seed);
  else
    WeaveBody(*img, *family, fringe, rows, mx, my, seed);
  Fringe(*img, fringe, true, mx, seed);
  Fringe(*img, fringe, false, mx, seed);
  return img;
}

}  // namespace content::art
