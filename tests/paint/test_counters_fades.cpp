/*
 * Checks the running channel sums of a paint layer and what is read from them. Stamps and fades
 * change texels and adjust the sums as they go; counters and ratios then give a channel's share of
 * its maximum, from 0 to 1. A random test compares the sums with a full rescan, and the later
 * tests rely on those ratios to follow wiping and fading. Fades are timed in frames of 1/60 s and
 * compared with an exponential approach to the blend colour, which ends on a whole byte value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/paint/PaintFixture.h"

using namespace rwtest;

namespace {
// Compares exactly, with no tolerance, because a small error in the running sums would build up
// over many stamps. A failed ASSERT leaves only this helper, so the calling test carries on.
void ExpectSumsMatchRescan(const rw::PaintLayer& l, const std::string& when) {
  auto full = l.Rescan();
  for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(l.ChannelSum(ch), full[ch]) << "channel " << ch << " " << when;
}
}  // namespace

// Property: whatever lands on a layer, the incremental sums equal a full rescan.
TEST(ChannelSums, EqualAFullRescanAfterRandomStampsAndFades) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    // Fixed seeds make a failing sequence repeatable; the seed is part of the failure message.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    auto img = std::make_shared<rw::PaintImage>();
    img->Width = 97;  // odd sizes catch clipping mistakes
    img->Height = 61;
    img->Pixels.resize(97 * 61 * 4);
    for (auto& b : img->Pixels) b = static_cast<uint8_t>(rng() & 0xFF);
    rw::PaintLayer l;
    ASSERT_TRUE(l.Assign(*img));
    ExpectSumsMatchRescan(l, "after assign");
    for (int i = 0; i < 300; ++i) {
      auto shape = rng() % 2 ? rw::BrushShape::Circle : rw::BrushShape::Square;
      // Two stamps in three erase and one tints, so the alpha sum and the colour sums both get
      // exercised.
      auto blend = rng() % 3 ? rw::BrushBlend::EraseAlpha : rw::BrushBlend::Tint;
      float rx = 0.5f + unit(rng) * 30, ry = 0.5f + unit(rng) * 30;
      rw::BrushMask m = rw::BrushMask::Build(shape, rx, ry, unit(rng), unit(rng));
      // Centres run from about -20 to 119 across and -20 to 79 down on a 97x61 layer, so many
      // stamps are cut by an edge or miss the layer altogether.
      int cx = static_cast<int>(unit(rng) * 140) - 20, cy = static_cast<int>(unit(rng) * 100) - 20;
      l.Stamp(cx, cy, m, blend, {unit(rng), unit(rng), unit(rng), unit(rng)});
      if (i % 50 == 49) {
        // The two row numbers are drawn independently, up to 60 and 79 for 61 rows, so the band
        // may be empty or run past the last row.
        l.FadeRows(static_cast<int>(rng() % 61), static_cast<int>(rng() % 80),
                   {unit(rng), unit(rng), unit(rng), unit(rng)}, {unit(rng), 0, unit(rng), 1}, unit(rng),
                   rng() % 2 == 0);
        ExpectSumsMatchRescan(l, "after fade, seed " + std::to_string(seed));
      }
    }
    ExpectSumsMatchRescan(l, "after stamps, seed " + std::to_string(seed));
  }
}

class Counters : public PaintTest {};

TEST_F(Counters, RatiosFollowThePaintAsItLands) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer, 64, {1, 0.5f, 0, 1});
  rw::ChannelCounter* counter = rug->Object().AddComponent<rw::ChannelCounter>();
  EXPECT_FLOAT_EQ(counter->RatioA(), 1.0f);
  EXPECT_FLOAT_EQ(counter->RatioR(), 1.0f);
  // Half intensity is 127.5 in bytes and is stored as 128, hence 128/255 and not 0.5.
  EXPECT_NEAR(counter->RatioG(), 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(counter->RatioB(), 0.0f);
  Tool tool = MakeTool({0, 0, 0}, 0.5f, rw::Layers::Bit(DirtLayer));
  Frames();
  float once = counter->RatioA();
  EXPECT_LT(once, 1.0f);
  EXPECT_FLOAT_EQ(counter->RatioR(), 1.0f);  // erasing leaves the colour alone
  auto full = rug->Layer().Rescan();
  EXPECT_NEAR(once, full[3] / (255.0 * 64 * 64), 1e-7);
  // Wipe the whole quad in a sweep: the share of dirt left falls to zero.
  tool.Decal->Brush.Size = 0.5f;
  // The bound of 1.01 keeps the last stop at 1 even if the repeated float additions land slightly
  // above it.
  for (float z = -1; z <= 1.01f; z += 0.2f)
    for (float x = -1; x <= 1.01f; x += 0.1f) {
      tool.Object->GetTransform().SetPosition({x, 0.05f, z});
      Frames();
    }
  EXPECT_FLOAT_EQ(counter->RatioA(), 0.0f);
}

class Fades : public PaintTest {};

TEST_F(Fades, FadeMovesAlphaTowardItsBlendColourOverTime) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer, 64);
  rw::PaintFade* fade = rug->Object().AddComponent<rw::PaintFade>();
  fade->speed = 1.0f;
  fade->Blend.Color = {1, 1, 1, 0.7f};
  fade->SetEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(rug->Layer().Ratio(3), 1.0f);

  fade->SetEnabled(true);
  std::vector<float> ratios;
  for (int s = 0; s < 4; ++s) {
    Frames(30);
    ratios.push_back(rug->Layer().Ratio(3));
  }
  // After 1 s the gap of 0.3 has shrunk to about e^-1 of itself, and it keeps closing.
  EXPECT_NEAR(ratios[1], 0.7f + 0.3f * std::exp(-1.0f), 0.03f);
  for (size_t i = 1; i < ratios.size(); ++i) EXPECT_LT(ratios[i], ratios[i - 1]);
  EXPECT_GT(ratios.back(), 0.7f);
  Frames(60 * 30);
  // 0.7 x 255 = 178.5 is stored as 179, the value the fade must reach and stay at.
  EXPECT_NEAR(rug->Layer().Ratio(3), 179 / 255.0f, 1e-6);  // arrived, exactly
  EXPECT_EQ(rug->Layer().Texel(5, 5)[0], 128);             // colour channels unweighted

  // Standing still at time scale 0.
  fade->Blend.Color.a = 0;
  rw::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(rug->Layer().Ratio(3), 179 / 255.0f, 1e-6);
  // The scale is set through a static call and not on this world, so it is put back before the
  // test ends.
  rw::Time::SetTimeScale(1);
}

TEST_F(Fades, SpeedSetsThePaceAndASettledLayerUploadsNothing) {
  rw::PaintableTexture* slow = Surface("Slow", DirtLayer, 64);
  rw::PaintableTexture* quick = Surface("Quick", DirtLayer, 64);
  auto* a = slow->Object().AddComponent<rw::PaintFade>();
  auto* b = quick->Object().AddComponent<rw::PaintFade>();
  a->speed = 0.2f;
  b->speed = 0.5f;
  a->Blend.Color.a = b->Blend.Color.a = 0;
  Frames(60);
  EXPECT_LT(quick->Layer().Ratio(3), slow->Layer().Ratio(3));
  // After 60 frames the shares should be about e^-0.2 = 0.82 and e^-0.5 = 0.61.
  EXPECT_NEAR(slow->Layer().Ratio(3), std::exp(-0.2f), 0.03f);
  EXPECT_NEAR(quick->Layer().Ratio(3), std::exp(-0.5f), 0.03f);

  int uploads = 0;
  quick->SetUploadCallback([&](int, int, int, int, const uint8_t*, int) { ++uploads; });
  Frames(60 * 40);
  EXPECT_FLOAT_EQ(quick->Layer().Ratio(3), 0.0f);
  // Uploads made on the way to zero are expected, so the count restarts once the layer has
  // settled.
  uploads = 0;
  Frames(20);
  EXPECT_EQ(uploads, 0);
}

// The target alpha 0.7 lies above the cleaned half's 0 and below the dirty half's 255. Soften may
// only lower alpha, so 0 stays 0, while Toward raises it to 179; the dirty half comes down to 179
// in both modes.
TEST_F(Fades, SoftenNeverPaintsDirtBackOnButTowardDoes) {
  struct Case {
    rw::FadeMode Mode;
    int CleanAlphaAfter;
  };
  for (Case c : {Case{rw::FadeMode::Soften, 0}, Case{rw::FadeMode::Toward, 179}}) {
    rw::PaintableTexture* rug = Surface("Rug", DirtLayer, 64);
    // Clean the left half; the right half stays dirty.
    auto img = std::make_shared<rw::PaintImage>(*rug->Texture());
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) img->Pixels[(y * 64 + x) * 4 + 3] = 0;
    rug->SetTexture(img);
    rw::PaintFade* fade = rug->Object().AddComponent<rw::PaintFade>();
    fade->speed = 2;
    fade->Blend.Mode = c.Mode;
    fade->Blend.Color.a = 0.7f;
    Frames(60 * 10);
    EXPECT_EQ(Alpha(rug->Layer(), 10, 10), c.CleanAlphaAfter);
    EXPECT_EQ(Alpha(rug->Layer(), 50, 10), 179);
    World.Destroy(&rug->Object());
    Frames();
  }
}
