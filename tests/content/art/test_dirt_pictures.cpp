// Dirt layers and the floor patch: repeatable, only where the dirt belongs, each kind
// with its own look, and every look the game ships draws without complaint.

#include <gtest/gtest.h>

#include <vector>

#include "content/GameData.h"
#include "content/art/RugPictures.h"
#include "engine/core/Log.h"
#include "tests/content/art/ArtFixture.h"

namespace {

using namespace arttest;
// Draws dirt layers and floor patches at small sizes and judges them by statistics over their
// texels, not by stored reference pictures. Most tests take a look from the fixture, draw one or
// more layers with a fixed seed, and compare coverage, alpha or brightness with a threshold. Many
// loop over this list of kinds, so a new kind added here is also held to the seed, patch and
// degenerate-look checks. The last tests turn from made-up looks to the shipped ones and to looks
// with missing or odd values.
const std::vector<std::string> Kinds = {"dust",       "grime",    "odour",  "mildew", "crumbs", "needles",
                                        "dullness",   "flour",    "coffee", "mud",    "grease", "makeup",
                                        "footprints", "fishguts", "glue",   "pet",    "sweat",  "beer"};

TEST(DirtPicture, EveryKindIsRepeatableForASeed) {
  const RugLook look = TestLook();
  for (const std::string& k : Kinds) {
    const RugDirtLayer d = Dirt(k);
    auto a = content::art::DirtPicture(look, d, 128, 192, 7), b = content::art::DirtPicture(look, d, 128, 192, 7);
    auto c = content::art::DirtPicture(look, d, 128, 192, 8);
    ASSERT_TRUE(a->IsValid()) << k;
    EXPECT_EQ(a->Pixels, b->Pixels) << k;
    // A different seed must change the pixels, otherwise the equality above would also hold for a
    // picture that ignores its seed.
    EXPECT_NE(a->Pixels, c->Pixels) << k;
    EXPECT_GT(Covered(*a, 0, 0, 128, 192), 0.002f) << k << " drew nothing";
  }
}

TEST(DirtPicture, OverAStainListOnlyInsideItsPatches) {
  const RugLook look = TestLook();
  const auto& patches = look.Stains.at("MudStainsColliders");
  for (const std::string& k : Kinds) {
    auto img = content::art::DirtPicture(look, Dirt(k, "MudStainsColliders"), 200, 300, 3);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 200; ++x) {
        // A texel may lie in any one of the patches, so it counts as outside only after all of
        // them have been tried.
        bool inside = false;
        for (const RugRect& r : patches) inside |= InRect(r, *img, x, y);
        if (!inside) {
          ASSERT_EQ(Alpha(*img, x, y), 0) << k << " outside the patches at " << x << "," << y;
        }
      }
    for (const RugRect& r : patches) {
      // The middle half of each patch is clearly dirty.
      const int x0 = static_cast<int>((r.X + r.W * 0.25f) * 200), x1 = static_cast<int>((r.X + r.W * 0.75f) * 200);
      const int y0 = static_cast<int>((r.Y + r.H * 0.25f) * 300), y1 = static_cast<int>((r.Y + r.H * 0.75f) * 300);
      EXPECT_GT(Covered(*img, x0, y0, x1, y1, 20), 0.25f) << k << " patch at " << r.X << "," << r.Y;
    }
  }
}

TEST(DirtPicture, PatchShapesAreOrganicNotRectanglesOrEllipses) {
  // The stain's outline wanders: its covered share differs from row to row unlike an
  // ellipse's smooth profile, and it never fills the patch's corners.
  const RugLook look = TestLook();
  const RugRect r = look.Stains.at("MudStainsColliders")[1];
  auto img = content::art::DirtPicture(look, Dirt("mud", "MudStainsColliders", 1.0f), 400, 600, 2);
  const int x0 = static_cast<int>(r.X * 400), x1 = static_cast<int>((r.X + r.W) * 400);
  const int y0 = static_cast<int>(r.Y * 600), y1 = static_cast<int>((r.Y + r.H) * 600);
  // Two opposite corners are sampled as squares of 6 by 6 texels, where a filled rectangle would
  // give full coverage.
  EXPECT_LT(Covered(*img, x0, y0, x0 + 6, y0 + 6), 0.05f);
  EXPECT_LT(Covered(*img, x1 - 6, y1 - 6, x1, y1), 0.05f);
  int wobbles = 0;
  // The -1 marks that there is no previous row yet, since a real coverage is never negative.
  float last = -1, lastStep = 0;
  for (int y = y0; y < y1; ++y) {
    const float c = Covered(*img, x0, y, x1, y + 1, 20);
    if (last >= 0) {
      const float step = c - last;
      // A wobble is a change of direction between two steps larger than 0.01. Steps of +0.03,
      // -0.02, +0.015 count two wobbles, as the first has nothing to turn from. Smaller steps are
      // skipped and do not replace lastStep, so a flat stretch neither adds a wobble nor hides the
      // turn after it.
      if (step * lastStep < 0 && std::fabs(step) > 0.01f) ++wobbles;
      if (std::fabs(step) > 0.01f) lastStep = step;
    }
    last = c;
  }
  EXPECT_GT(wobbles, 3) << "an ellipse's rows grow then shrink once";
}

TEST(DirtPicture, AmountScalesCoverage) {
  const RugLook look = TestLook();
  const int fringe = content::art::FringeRows(look, 300);
  for (std::string k : {"dust", "grime", "flour", "mildew", "crumbs"}) {
    auto little = content::art::DirtPicture(look, Dirt(k, "", 0.25f), 200, 300, 5);
    auto lots = content::art::DirtPicture(look, Dirt(k, "", 0.9f), 200, 300, 5);
    // The fringe rows are left out at both ends because dirt keeps off them, and counting them
    // would lower both shares.
    const float a = Covered(*little, 0, fringe, 200, 300 - fringe), b = Covered(*lots, 0, fringe, 200, 300 - fringe);
    EXPECT_GT(b, a * 1.8f) << k;
    // The ratio alone would pass for tiny amounts: 0.01 growing to 0.02 doubles but gains only
    // 0.01, which fails here.
    EXPECT_GT(b - a, 0.03f) << k;
  }
  for (std::string k : {"dust", "grime"}) {
    auto img = content::art::DirtPicture(look, Dirt(k, "", 0.6f), 200, 300, 5);
    // For these two films the amount is itself the share of the body covered, so 0.6 must give
    // between 0.5 and 0.7 of texels with alpha above 10.
    EXPECT_NEAR(Covered(*img, 0, fringe, 200, 300 - fringe, 10), 0.6f, 0.1f) << k;
  }
}

TEST(DirtPicture, EachKindIsOpaqueEnoughToReadAndGrowsWithAmount) {
  // Where dirt lies it must show (so wiping it off shows too); only the smell is faint.
  RugLook look = TestLook();
  // One large patch, 0.6 by 0.4 of the rug or 24% of its area, gives each kind room to show its
  // character.
  look.Stains["Big"] = {{0.2f, 0.25f, 0.6f, 0.4f}};
  const std::vector<std::pair<std::string, float>> table = {
      {"dust", 0.5f},    {"grime", 0.35f},   {"odour", 0.12f},      {"mildew", 0.3f},   {"crumbs", 0.6f},
      {"needles", 0.5f}, {"dullness", 0.3f}, {"flour", 0.4f},       {"coffee", 0.38f},  {"mud", 0.8f},
      {"grease", 0.4f},  {"makeup", 0.6f},   {"footprints", 0.38f}, {"fishguts", 0.6f}, {"glue", 0.5f},
      {"pet", 0.5f},     {"sweat", 0.48f},   {"beer", 0.3f}};
  for (const auto& [kind, minAlpha] : table) {
    // Slot 0 holds the cover at amount 0.3 and slot 1 the cover at the full amount.
    float cover[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      auto img = content::art::DirtPicture(look, Dirt(kind, "Big", i ? 1.0f : 0.3f), 240, 360, 4);
      double alpha = 0;
      int n = 0;
      // Starting at byte 3 and stepping by 4 visits only alpha. Texels at 10 or below are left
      // out, so the mean tells how opaque the dirt is where it lies, not how much of the rug it
      // covers.
      for (size_t t = 3; t < img->Pixels.size(); t += 4)
        if (img->Pixels[t] > 10) alpha += img->Pixels[t] / 255.0, ++n;
      cover[i] = static_cast<float>(n) / (240 * 360);
      if (i) {
        EXPECT_GT(alpha / std::max(1, n), minAlpha) << kind;
      }
    }
    EXPECT_GT(cover[1], cover[0] * 1.1f) << kind;
  }
}

TEST(DirtPicture, KeepsOffTheFringe) {
  const RugLook look = TestLook();
  const int fringe = content::art::FringeRows(look, 300);
  for (std::string k : {"dust", "grime", "odour", "mud"}) {
    auto img = content::art::DirtPicture(look, Dirt(k, "", 1.0f), 200, 300, 1);
    // Full strength is used and the share must be exactly zero, so a single texel of dirt in the
    // fringe fails the test.
    EXPECT_EQ(Covered(*img, 0, 0, 200, fringe), 0.0f) << k;
    EXPECT_EQ(Covered(*img, 0, 300 - fringe, 200, 300), 0.0f) << k;
  }
}

// What a kind's texels look like where it lies.
struct Character {
  float Cover = 0;      // share of the rug with dirt
  float MeanAlpha = 0;  // over those texels
  float DarkShare = 0;  // share of them much darker than the layer colour (cracks, rims)
  // Mean alpha of the outer band divided by that of the middle; above 1 means a rim denser than
  // the centre. It stays 0 without a patch or when either zone has no samples.
  float RimOverCore = 0;
};
// Gathers the figures in one pass over the whole picture, then makes a second pass for the rim
// when a patch is given. The patch must have some width and height, since distances are divided by
// its half size.
Character Measure(const rw::PaintImage& img, const RugDirtLayer& d, const RugRect* patch) {
  Character c;
  // Uses the same weights as Luma so the two can be compared. For colour 0x6a4a2a this is about
  // 0.31, so a texel counts as dark below 0.6 * 0.31, about 0.19.
  const float base = 0.299f * d.Color.R + 0.587f * d.Color.G + 0.114f * d.Color.B;
  int n = 0, dark = 0;
  double alpha = 0;
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      const uint8_t* p = Texel(img, x, y);
      if (p[3] <= 10) continue;
      ++n, alpha += p[3] / 255.0;
      dark += Luma(p) < base * 0.6f;
    }
  c.Cover = static_cast<float>(n) / (img.Width * img.Height);
  c.MeanAlpha = n ? static_cast<float>(alpha / n) : 0;
  c.DarkShare = n ? static_cast<float>(dark) / n : 0;
  if (patch) {
    // Mean alpha along the stain's outer band against its core.
    const float cx = (patch->X + patch->W / 2) * img.Width, cy = (patch->Y + patch->H / 2) * img.Height;
    double rim = 0, core = 0;
    int nr = 0, nc = 0;
    for (int y = 0; y < img.Height; ++y)
      for (int x = 0; x < img.Width; ++x) {
        // Distances are scaled by the patch's half size, so r is 1 at the middle of each side and
        // about 1.41 at the corners, whatever the patch's proportions.
        const float u = (x + 0.5f - cx) / (patch->W / 2 * img.Width), v = (y + 0.5f - cy) / (patch->H / 2 * img.Height);
        const float r = std::sqrt(u * u + v * v);
        // The core counts clear texels too, while the rim counts only visible ones, so the ragged
        // outline does not thin the rim's mean.
        if (r < 0.25f) core += Alpha(img, x, y), ++nc;
        if (Alpha(img, x, y) > 10 && r > 0.45f && r < 0.8f) rim += Alpha(img, x, y), ++nr;
      }
    // The core's mean is raised to at least 1, so a fully clear middle does not cause a division
    // by zero.
    c.RimOverCore = nc && nr ? static_cast<float>((rim / nr) / std::max(1.0, core / nc)) : 0;
  }
  return c;
}

TEST(DirtPicture, DustMudAndCoffeeDifferMeasurably) {
  RugLook look = TestLook();
  look.Stains["Big"] = {{0.2f, 0.25f, 0.6f, 0.4f}};
  // Points into the look's own list, which must not be resized while the pointer is in use.
  const RugRect* patch = &look.Stains["Big"][0];
  auto dustD = Dirt("dust", "", 0.8f, 0x9a958a), mudD = Dirt("mud", "Big", 1.0f, 0x6a4a2a),
       coffeeD = Dirt("coffee", "Big", 1.0f, 0x6a4a2a);
  const Character dust = Measure(*content::art::DirtPicture(look, dustD, 240, 360, 4), dustD, nullptr);
  const Character mud = Measure(*content::art::DirtPicture(look, mudD, 240, 360, 4), mudD, patch);
  const Character coffee = Measure(*content::art::DirtPicture(look, coffeeD, 240, 360, 4), coffeeD, patch);
  // Dust is a film over most of the rug, thinner than the stains.
  EXPECT_GT(dust.Cover, 0.6f);
  // The patch is 24% of the rug, so mud held inside it stays below this bound.
  EXPECT_LT(mud.Cover, 0.3f);
  EXPECT_LT(dust.MeanAlpha, mud.MeanAlpha - 0.15f);
  // Mud is thick and cracked; coffee is a pale pool with a dark ring.
  EXPECT_GT(mud.MeanAlpha, 0.85f);
  EXPECT_GT(mud.DarkShare, 0.03f);
  EXPECT_GT(coffee.RimOverCore, 1.3f);
  EXPECT_LT(coffee.MeanAlpha, mud.MeanAlpha - 0.1f);
}

TEST(DirtPicture, EmptyAmountOrMissingListDrawsNothing) {
  const RugLook look = TestLook();
  auto none = content::art::DirtPicture(look, Dirt("grime", "", 0.0f), 64, 96, 1);
  EXPECT_EQ(Covered(*none, 0, 0, 64, 96), 0.0f);
  // Capturing starts after the zero-amount picture, so the warning checked below comes from the
  // missing list.
  rw::LogCapture log;
  auto missing = content::art::DirtPicture(look, Dirt("mud", "NoSuchList"), 64, 96, 1);
  EXPECT_TRUE(missing->IsValid());
  EXPECT_EQ(Covered(*missing, 0, 0, 64, 96), 0.0f);
  EXPECT_TRUE(
      log.Contains(rw::LogLevel::Warning, "content: dirt layer StainsTreatment is drawn over stain list 'NoSuchList'"));
}

TEST(DirtPicture, UnknownKindWarnsAndStillDraws) {
  rw::LogCapture log;
  auto img = content::art::DirtPicture(TestLook(), Dirt("ketchup", "MudStainsColliders"), 128, 192, 1);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "content: unknown dirt kind 'ketchup'"));
  EXPECT_GT(Covered(*img, 0, 0, 128, 192), 0.01f);
}

TEST(FloorDirt, GrimeFadesToNothingAtTheEdges) {
  auto a = content::art::FloorDirt(160, 120, 3), b = content::art::FloorDirt(160, 120, 3);
  ASSERT_TRUE(a->IsValid());
  EXPECT_EQ(a->Pixels, b->Pixels);
  EXPECT_NE(a->Pixels, content::art::FloorDirt(160, 120, 4)->Pixels);
  // Alpha is never negative, so a sum of 0 means both opposite edges are fully clear.
  for (int x = 0; x < 160; ++x) EXPECT_EQ(Alpha(*a, x, 0) + Alpha(*a, x, 119), 0);
  for (int y = 0; y < 120; ++y) EXPECT_EQ(Alpha(*a, 0, y) + Alpha(*a, 159, y), 0);
  double centre = 0, ring = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 50; x < 110; ++x) centre += Alpha(*a, x, y);
  for (int y = 2; y < 8; ++y)
    for (int x = 0; x < 160; ++x) ring += Alpha(*a, x, y);
  // Both sides are means per texel: 40 rows by 60 columns in the middle, and 6 rows by 160 columns
  // near the top edge.
  EXPECT_GT(centre / (40 * 60), 4 * ring / (6 * 160));
  // An absolute floor as well, since a very faint picture could still pass the ratio above.
  EXPECT_GT(centre / (40 * 60), 40.0);
}

TEST(ShippedLooks, EveryRugDrawsValidPicturesWithoutWarnings) {
  auto r = content::LoadGameData(content::DefaultContentDir());
  ASSERT_TRUE(r.Data) << r.Error;
  // Holds pointers into the loaded data, so r must outlive this list.
  std::vector<const content::RugData*> rugs;
  for (const auto& rug : r.Data->Rugs) rugs.push_back(&rug);
  rugs.push_back(&r.Data->TutorialRug);
  // Capturing starts after loading, so the check at the end concerns drawing alone. A line of any
  // level fails it.
  rw::LogCapture log;
  for (const content::RugData* rug : rugs) {
    const RugLook& look = rug->Look;
    // The height follows the rug's own proportions: 1.6 by 2.4 would give 96 * 2.4 / 1.6 = 144
    // rows.
    const int w = 96, h = static_cast<int>(96 * look.Length / look.Width);
    auto pattern = content::art::RugPattern(look, w, h, 1);
    ASSERT_TRUE(pattern->IsValid()) << rug->CarpetName;
    for (const RugDirtLayer& d : look.Dirt) {
      auto img = content::art::DirtPicture(look, d, w, h, 2);
      ASSERT_TRUE(img->IsValid()) << rug->CarpetName << " " << d.Layer;
      EXPECT_GT(Covered(*img, 0, 0, w, h, 10), 0.001f) << rug->CarpetName << " " << d.Layer << " is clean";
      if (d.Over.empty()) continue;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          bool inside = false;
          for (const RugRect& p : look.Stains.at(d.Over)) inside |= InRect(p, *img, x, y);
          if (!inside) {
            ASSERT_EQ(Alpha(*img, x, y), 0) << rug->CarpetName << " " << d.Layer;
          }
        }
    }
  }
  for (const rw::LogLine& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.Text;
}

}  // namespace

namespace {

TEST(RugPictures, DegenerateLooksStillDrawValidPictures) {
  // Set-up data is validated at load, but a look built in code may be thin: no palette,
  // no size, patches of no area or hanging off the rug.
  RugLook look;
  look.Pattern = "tribal";
  look.Width = 0, look.Length = -1;
  // One patch has no area, one runs past the far edges to 1.3, and one starts at -0.2 and ends at
  // 0.1 inside the rug.
  look.Stains["Odd"] = {{0.5f, 0.5f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.4f, 0.4f}, {-0.2f, -0.2f, 0.3f, 0.3f}};
  auto pattern = content::art::RugPattern(look, 64, 96, 1);
  ASSERT_TRUE(pattern->IsValid());
  for (const std::string& k : Kinds) {
    auto img = content::art::DirtPicture(look, Dirt(k, "Odd"), 64, 96, 1);
    ASSERT_TRUE(img->IsValid()) << k;
    // This texel's centre is at u = 32.5 / 64 = 0.51 and v = 10.5 / 96 = 0.11, just below the
    // third patch's end in v and well past it in u.
    EXPECT_EQ(Alpha(*img, 32, 10), 0) << k;  // far from every patch
  }
  ASSERT_TRUE(content::art::FloorDirt(1, 1, 0)->IsValid());
}

}  // namespace
