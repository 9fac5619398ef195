// The woven pattern: opaque body, fringes with gaps, one recognisable look per family.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "content/art/RugPictures.h"
#include "engine/core/Log.h"
#include "tests/content/art/ArtFixture.h"

namespace {

using namespace arttest;
// Weaves each pattern family at small sizes and checks the picture by simple measures of its
// texels. Some tests hold for each family in this list: repeatability, an opaque body and broken
// fringes. Others compare families through the helpers below, which reduce a picture to one number
// for colour distance, banding or sharpness, so the thresholds leave room for noise in the weave.
const std::vector<std::string> Families = {"medallion", "kilim", "stripes", "tribal", "shag"};

TEST(RugPattern, SameSeedSamePictureOtherSeedAnother) {
  for (const std::string& f : Families) {
    const RugLook look = TestLook(f);
    auto a = content::art::RugPattern(look, 160, 240, 4), b = content::art::RugPattern(look, 160, 240, 4);
    auto c = content::art::RugPattern(look, 160, 240, 5);
    EXPECT_EQ(a->Pixels, b->Pixels) << f;
    EXPECT_NE(a->Pixels, c->Pixels) << f;
  }
}

TEST(RugPattern, ValidAtAnySizeWithAnOpaqueBody) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {17, 31}, {128, 200}, {300, 180}}) {
    for (const std::string& f : Families) {
      const RugLook look = TestLook(f);
      auto img = content::art::RugPattern(look, w, h, 1);
      ASSERT_TRUE(img && img->IsValid()) << f << " " << w << "x" << h;
      EXPECT_EQ(img->Width, w);
      EXPECT_EQ(img->Height, h);
      // The body is what lies between the two fringes. In a tiny picture it may have no rows, and
      // then only the size and validity are checked.
      const int fringe = content::art::FringeRows(look, h);
      for (int y = fringe; y < h - fringe; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(Alpha(*img, x, y), 255) << f << " at " << x << "," << y;
    }
  }
}

TEST(RugPattern, FringeRowsAtBothEndsHaveThreadsAndGaps) {
  for (const std::string& f : Families) {
    const RugLook look = TestLook(f);
    auto img = content::art::RugPattern(look, 256, 400, 2);
    const int fringe = content::art::FringeRows(look, 400);
    ASSERT_GE(fringe, 3);
    // Takes the middle row of each fringe, the second counted up from the last row, 399.
    for (int y : {fringe / 2, 400 - 1 - fringe / 2}) {
      int gaps = 0, threads = 0;
      // Only fully clear and fully opaque texels count. Each sort must fill more than 32 of the
      // 256 columns, so half-clear texels cannot pass for either.
      for (int x = 0; x < 256; ++x) gaps += Alpha(*img, x, y) == 0, threads += Alpha(*img, x, y) == 255;
      EXPECT_GT(gaps, 256 / 8) << f << " row " << y;
      EXPECT_GT(threads, 256 / 8) << f << " row " << y;
    }
  }
}

// Mean absolute difference per channel, 0..255.
float Difference(const rw::PaintImage& a, const rw::PaintImage& b) {
  double sum = 0;
  // Alpha bytes are part of the mean, so equal opacity in both pictures lowers it. The second
  // picture must be at least as large as the first.
  for (size_t i = 0; i < a.Pixels.size(); ++i) sum += std::abs(a.Pixels[i] - b.Pixels[i]);
  return static_cast<float>(sum / a.Pixels.size());
}

// Share of body rows that are one colour across (bindings aside): stripes run across.
float UniformRows(const rw::PaintImage& img, int fringe) {
  int uniform = 0, rows = 0;
  // Eight more rows are skipped at each end to miss the bindings. The picture must be taller than
  // 2 * fringe + 16, or there are no rows to divide by.
  for (int y = fringe + 8; y < img.Height - fringe - 8; ++y, ++rows) {
    float lo = 1, hi = 0;
    // The outer eighth on each side is skipped for the side bindings.
    for (int x = img.Width / 8; x < img.Width * 7 / 8; ++x) {
      lo = std::min(lo, Luma(Texel(img, x, y)));
      hi = std::max(hi, Luma(Texel(img, x, y)));
    }
    // Only brightness is compared, so two colours of similar brightness in one row still count as
    // uniform.
    uniform += hi - lo < 0.2f;
  }
  return static_cast<float>(uniform) / rows;
}

// Share of neighbouring texels with a sharp step in brightness: woven motifs have crisp
// edges, long pile blurs everything into tufts.
float CrispEdges(const rw::PaintImage& img, int fringe) {
  int sharp = 0, n = 0;
  // Starts one row and one column in, so the neighbours above and to the left exist and the upper
  // one is not a fringe row. Each texel makes two comparisons, hence n grows by 2.
  for (int y = fringe + 1; y < img.Height - fringe; ++y)
    for (int x = 1; x < img.Width; ++x, n += 2) {
      const float l = Luma(Texel(img, x, y));
      sharp += std::fabs(l - Luma(Texel(img, x - 1, y))) > 0.25f;
      sharp += std::fabs(l - Luma(Texel(img, x, y - 1))) > 0.25f;
    }
  return static_cast<float>(sharp) / n;
}

TEST(RugPattern, FamiliesLookDifferentFromEachOther) {
  std::map<std::string, std::shared_ptr<rw::PaintImage>> pics;
  for (const std::string& f : Families) pics[f] = content::art::RugPattern(TestLook(f), 200, 300, 3);
  for (size_t i = 0; i < Families.size(); ++i)
    for (size_t j = i + 1; j < Families.size(); ++j)
      EXPECT_GT(Difference(*pics[Families[i]], *pics[Families[j]]), 20.0f) << Families[i] << " vs " << Families[j];

  const int fringe = content::art::FringeRows(TestLook(), 300);
  EXPECT_GT(UniformRows(*pics["stripes"], fringe), 0.6f);
  for (std::string f : {"medallion", "kilim", "tribal"}) EXPECT_LT(UniformRows(*pics[f], fringe), 0.5f) << f;
  // The shag must have less than half the sharp steps of each other family, a ratio that needs no
  // fixed sharpness level.
  for (std::string f : {"medallion", "kilim", "stripes", "tribal"})
    EXPECT_LT(2 * CrispEdges(*pics["shag"], fringe), CrispEdges(*pics[f], fringe)) << f;
}

TEST(RugPattern, MedallionIsMirroredAboutItsCentreLine) {
  auto img = content::art::RugPattern(TestLook("medallion"), 200, 300, 3);
  int same = 0, n = 0;
  // Samples every third texel of the left half against its mirror, so column 10 is paired with 199
  // - 10 = 189. Small differences are allowed for because the weave need not be mirrored texel for
  // texel.
  for (int y = 20; y < 280; y += 3)
    for (int x = 10; x < 100; x += 3, ++n)
      same += std::abs(Luma(Texel(*img, x, y)) - Luma(Texel(*img, 199 - x, y))) < 0.12f;
  EXPECT_GT(static_cast<float>(same) / n, 0.85f);
}

TEST(RugPattern, UsesItsOwnPalette) {
  RugLook warm = TestLook("kilim"), cool = TestLook("kilim");
  warm.Palette = {Hex(0xb03020), Hex(0xe0a030), Hex(0x702010)};
  cool.Palette = {Hex(0x204080), Hex(0x30a0c0), Hex(0x102040)};
  auto a = content::art::RugPattern(warm, 120, 180, 1), b = content::art::RugPattern(cool, 120, 180, 1);
  double redA = 0, redB = 0;
  for (size_t i = 0; i < a->Pixels.size(); i += 4)
    redA += a->Pixels[i] - a->Pixels[i + 2], redB += b->Pixels[i] - b->Pixels[i + 2];
  EXPECT_GT(redA, 0);
  EXPECT_LT(redB, 0);
}

TEST(RugPattern, UnknownFamilyWarnsAndWeavesAMedallion) {
  rw::LogCapture log;
  RugLook odd = TestLook("paisley");
  auto img = content::art::RugPattern(odd, 100, 150, 9);
  // Same size and seed as the odd one, so the fallback must match it byte for byte.
  auto medallion = content::art::RugPattern(TestLook("medallion"), 100, 150, 9);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "content: unknown rug pattern family 'paisley'"));
  EXPECT_EQ(img->Pixels, medallion->Pixels);
}

}  // namespace
