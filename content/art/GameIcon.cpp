#include "content/art/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtNoise.h"
#include "content/art/RugPictures.h"
#include "engine/core/Assert.h"

namespace content::art {
namespace {

constexpr Rgb TealTop{0.20f, 0.62f, 0.60f}, TealBottom{0.11f, 0.42f, 0.44f};
constexpr Rgb Outline{0.10f, 0.16f, 0.18f};
constexpr Rgb Dust{0.47f, 0.42f, 0.36f};
constexpr Rgb Sparkle{1.0f, 0.98f, 0.90f};

// Signed distance to a rounded square centred at 0.5 with half-side h and corner radius r.
float RoundedSquare(float x, float y, float h, float r) {
  const float qx = std::abs(x - 0.5f) - (h - r), qy = std::abs(y - 0.5f) - (h - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A four-pointed star: inside where |dx|^p + |dy|^p < 1 with p < 1 (concave arms).
float StarCover(float x, float y, float cx, float cy, float radius) {
  const float dx = std::abs(x - cx) / radius, dy = std::abs(y - cy) / radius;
  return std::pow(dx, 0.5f) + std::pow(dy, 0.5f) < 1.0f ? 1.0f : 0.0f;
}

struct Sample {
  Rgb C;
  float A = 0;
};

Sample Over(Sample under, Rgb c, float a) { return {MixRgb(under.C, c, a), a + under.A * (1 - a)}; }

class IconPainter {
 public:
  explicit IconPainter(int size) {
    RugLook look;
    look.Pattern = "medallion";
    look.Palette = {{0.62f, 0.16f, 0.14f}, {0.91f, 0.82f, 0.64f}, {0.17f, 0.24f, 0.40f}, {0.95f, 0.88f, 0.72f}};
    look.Width = 2.0f;
    look.Length = 3.0f;
    // Enough threads that the weave reads at 512 px and averages to the motif at 16 px.
    PatW = std::clamp(size, 96, 320);
    PatH = PatW * 3 / 2;
    Pattern = RugPattern(look, PatW, PatH, 7);
  }

  // The colour at a point of the icon, coordinates 0..1 from the top left.
  Sample At(float x, float y) const {
    Sample s;
    // The tile with its dark rim.
    const float tile = RoundedSquare(x, y, 0.47f, 0.11f);
    if (tile > 0) return s;
    s = {MixRgb(TealTop, TealBottom, y), 1.0f};
    if (tile > -0.018f) s.C = Outline;

    // The rug: 0.44 by 0.66 of the tile, turned by Angle about the tile's centre.
    const float c = std::cos(Angle), sn = std::sin(Angle);
    const float dx = x - 0.5f, dy = y - 0.51f;
    const float u = (dx * c + dy * sn) / RugW + 0.5f, v = (-dx * sn + dy * c) / RugL + 0.5f;

    // Its soft shadow on the tile, offset down and right.
    {
      const float sx = ((dx - 0.025f) * c + (dy - 0.035f) * sn) / RugW + 0.5f;
      const float sy = (-(dx - 0.025f) * sn + (dy - 0.035f) * c) / RugL + 0.5f;
      const float edge = std::min({sx, 1 - sx, sy, 1 - sy});
      if (edge > -0.04f) s.C = s.C * (1.0f - 0.35f * SmoothStep(-0.04f, 0.04f, edge));
    }
    if (u >= 0 && u < 1 && v >= 0 && v < 1) s = OnRug(s, u, v);

    // The sparkle over the clean side, with a small one beside it.
    const float star = std::max(StarCover(x, y, 0.72f, 0.24f, 0.15f), StarCover(x, y, 0.83f, 0.38f, 0.08f));
    if (star > 0) s = Over(s, Sparkle, 0.95f);
    return s;
  }

 private:
  // The woven pattern at rug coordinates u, v (0..1), dusty below the cleaned part.
  Sample OnRug(Sample s, float u, float v) const {
    const int px = std::min(PatW - 1, static_cast<int>(u * PatW)), py = std::min(PatH - 1, static_cast<int>(v * PatH));
    const uint8_t* p = &Pattern->Pixels[(static_cast<size_t>(py) * PatW + px) * 4];
    Rgb rug{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    const float alpha = p[3] / 255.0f;
    // The part not yet cleaned: below a straight stroke edge across the rug, a mottled film
    // of dust that hides most of the colour.
    if (v > 0.55f + 0.10f * (u - 0.5f)) {
      const float blotch = Blotches.At(u, v);
      const float grain = 0.88f + 0.24f * Hash01(px >> 1, py >> 1, 11);
      rug = MixRgb(rug, Dust * grain, 0.62f + 0.25f * blotch);
    }
    return Over(s, rug, alpha);
  }

  NoiseGrid Blotches{1, 1, 0.12f, 0.08f, 5};
  static constexpr float Angle = -0.26f, RugW = 0.40f, RugL = 0.62f;
  int PatW = 0, PatH = 0;
  std::shared_ptr<rw::PaintImage> Pattern;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::shared_ptr<rw::PaintImage> GameIcon(int size) {
  RW_ASSERT(size >= 16 && size <= 1024, "GameIcon draws sizes from 16 to 1024 pixels");
  const IconPainter painter(size);
  // More samples per pixel for the small sizes, where every edge pixel shows.
  const int n = size <= 64 ? 8 : (size <= 256 ? 4 : 2);
  auto img = BlankImage(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum;  // premultiplied
      float alpha = 0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const Sample s = painter.At((x + (i + 0.5f) / n) / size, (y + (j + 0.5f) / n) / size);
          sum = sum + s.C * s.A;
          alpha += s.A;
        }
      }
      uint8_t* p = &img->Pixels[(static_cast<size_t>(y) * size + x) * 4];
      const float a = alpha / (n * n);
      const Rgb c = alpha > 0 ? sum * (1.0f / alpha) : Rgb{};
      p[0] = Byte(c.R), p[1] = Byte(c.G), p[2] = Byte(c.B), p[3] = Byte(a);
    }
  }
  return img;
}

}  // namespace content::art
