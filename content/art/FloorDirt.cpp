// The dirty floor patch around the rug: grime trodden into the boards, scuffs, grit and
// fluff, heaviest under and next to the rug and fading to nothing at the patch's edges,
// so it blends into the clean floor without a visible border.

#include <algorithm>
#include <cmath>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtNoise.h"
#include "content/art/RugPictures.h"
#include "engine/core/Assert.h"

namespace content::art {

std::shared_ptr<rw::PaintImage> FloorDirt(int width, int height, uint32_t seed) {
  RW_ASSERT(width > 0 && height > 0, "FloorDirt needs a picture size above zero");
  Canvas c(width, height);
  const Rgb grime{0.27f, 0.21f, 0.15f};
  const Fbm blotchNoise(width, height, std::max(8.0f, width / 5.0f), 4, seed);
  const SampledField blotch(width, height, 4, [&](float x, float y) { return blotchNoise.At(x, y); });
  const NoiseGrid grain(width, height, 2.0f, 2.0f, seed + 1);
  const NoiseGrid streaks(width, height, std::max(6.0f, width / 10.0f), 3.0f, seed + 2);  // along the boards
  // Separable: the fade of a texel is the lesser of its column's and its row's.
  std::vector<float> fadeX(width), fadeY(height);
  for (int x = 0; x < width; ++x) fadeX[x] = SmoothStep(0.0f, 0.28f, std::min(x + 0.5f, width - x - 0.5f) / width);
  for (int y = 0; y < height; ++y) fadeY[y] = SmoothStep(0.0f, 0.28f, std::min(y + 0.5f, height - y - 0.5f) / height);
  auto fade = [&](int x, int y) { return std::min(fadeX[x], fadeY[y]); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float f = fade(x, y);
      if (f <= 0) continue;
      const float n = blotch.At(x, y);
      const float g = grain.At(x, y);
      float a = (SmoothStep(0.38f, 0.62f, n) * 0.62f + 0.12f * streaks.At(x, y)) * (0.8f + 0.4f * g);
      Rgb col = grime * (0.8f + 0.35f * g);
      const float grit = Hash01(x, y, seed + 3);
      if (grit < 0.02f) a = std::max(a, 0.9f), col = grime * 0.6f;
      c.Over(x, y, col, Clamp01(a) * f);
    }
  // Scuffs: short dark arcs where soles dragged.
  Rng rng(seed + 4);
  const int scuffs = std::max(3, width * height / 9000);
  for (int i = 0; i < scuffs; ++i) {
    const float cx = rng.Range(0, static_cast<float>(width)), cy = rng.Range(0, static_cast<float>(height));
    const float r = rng.Range(6.0f, 18.0f), a0 = rng.Range(0, 6.283f), span = rng.Range(0.5f, 1.4f);
    const float half = rng.Range(0.6f, 1.3f), strength = rng.Range(0.35f, 0.7f);
    const int x0 = std::max(0, static_cast<int>(cx - r - 3)), x1 = std::min(width - 1, static_cast<int>(cx + r + 3));
    const int y0 = std::max(0, static_cast<int>(cy - r - 3)), y1 = std::min(height - 1, static_cast<int>(cy + r + 3));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        float ang = std::atan2(dy, dx) - a0;
        while (ang < 0) ang += 6.283f;
        if (ang > span) continue;
        const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - r) - half * std::sin(ang / span * 3.1416f);
        const float cov = Coverage(d);
        if (cov > 0) c.Over(x, y, grime * 0.55f, cov * strength * fade(x, y));
      }
  }
  return c.ToImage(grime);
}

}  // namespace content::art
