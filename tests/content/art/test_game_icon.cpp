// The desktop icon at the sizes a desktop asks for: a tile with transparent corners, the rug
// opaque in the middle, the sparkle bright on the clean side, and the same pixels every time.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/GameIcon.h"

namespace {
struct Px {
  int R, G, B, A;
};
Px At(const rw::PaintImage& img, float u, float v) {
  const int x = static_cast<int>(u * img.Width), y = static_cast<int>(v * img.Height);
  const uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(GameIcon, EverySizeIsATileWithTheRugAndTheSparkle) {
  for (int size : {16, 22, 32, 48, 128, 512}) {
    SCOPED_TRACE(size);
    const auto icon = content::art::GameIcon(size);
    ASSERT_TRUE(icon->IsValid());
    ASSERT_EQ(icon->Width, size);
    ASSERT_EQ(icon->Height, size);
    // Outside the rounded tile nothing is painted.
    for (auto [u, v] : {std::pair{0.0f, 0.0f}, {0.99f, 0.0f}, {0.0f, 0.99f}, {0.99f, 0.99f}})
      EXPECT_EQ(At(*icon, u, v).A, 0) << u << "," << v;
    // The rug's clean middle is opaque and warm (its red field is redder than the teal tile).
    const Px rug = At(*icon, 0.45f, 0.40f);
    EXPECT_EQ(rug.A, 255);
    EXPECT_GT(rug.R, rug.G);
    const Px tile = At(*icon, 0.12f, 0.85f);
    EXPECT_EQ(tile.A, 255);
    EXPECT_GT(tile.G, tile.R);
    // The sparkle's centre is near white.
    const Px star = At(*icon, 0.72f, 0.24f);
    EXPECT_GT(star.R + star.G + star.B, 3 * 220);
  }
}

TEST(GameIcon, TheDustyPartIsGreyerThanTheCleanPart) {
  const auto icon = content::art::GameIcon(256);
  // Average over two bands of the rug, above and below the stroke edge.
  auto band = [&](float v0, float v1) {
    double chroma = 0;
    int n = 0;
    for (float v = v0; v < v1; v += 0.01f)
      for (float u = 0.40f; u < 0.56f; u += 0.01f) {
        const Px p = At(*icon, u, v);
        chroma += std::max({p.R, p.G, p.B}) - std::min({p.R, p.G, p.B});
        ++n;
      }
    return chroma / n;
  };
  EXPECT_LT(band(0.70f, 0.78f), band(0.30f, 0.42f) * 0.8);
}

TEST(GameIcon, SameSizeSamePixels) {
  EXPECT_EQ(content::art::GameIcon(48)->Pixels, content::art::GameIcon(48)->Pixels);
}
