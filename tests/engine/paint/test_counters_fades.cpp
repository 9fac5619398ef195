#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/paint/PaintFixture.h"

using namespace rwtest;

namespace {
void ExpectSumsMatchRescan(const rw::PaintLayer& l, const std::string& when) {
  auto full = l.Rescan();
  for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(l.ChannelSum(ch), full[ch]) << "channel " << ch << " " << when;
}
}  // namespace

// Property: whatever lands on a layer, the incremental sums equal a full rescan.
TEST(ChannelSums, EqualAFullRescanAfterRandomStampsAndFades) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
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
      auto blend = rng() % 3 ? rw::BrushBlend::EraseAlpha : rw::BrushBlend::Tint;
      float rx = 0.5f + unit(rng) * 30, ry = 0.5f + unit(rng) * 30;
      rw::BrushMask m = rw::BrushMask::Build(shape, rx, ry, unit(rng), unit(rng));
      int cx = static_cast<int>(unit(rng) * 140) - 20, cy = static_cast<int>(unit(rng) * 100) - 20;
      l.Stamp(cx, cy, m, blend, {unit(rng), unit(rng), unit(rng), unit(rng)});
      if (i % 50 == 49) {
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
  EXPECT_NEAR(rug->Layer().Ratio(3), 179 / 255.0f, 1e-6);  // arrived, exactly
  EXPECT_EQ(rug->Layer().Texel(5, 5)[0], 128);             // colour channels unweighted

  // Standing still at time scale 0.
  fade->Blend.Color.a = 0;
  rw::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(rug->Layer().Ratio(3), 179 / 255.0f, 1e-6);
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
  EXPECT_NEAR(slow->Layer().Ratio(3), std::exp(-0.2f), 0.03f);
  EXPECT_NEAR(quick->Layer().Ratio(3), std::exp(-0.5f), 0.03f);

  int uploads = 0;
  quick->SetUploadCallback([&](int, int, int, int, const uint8_t*, int) { ++uploads; });
  Frames(60 * 40);
  EXPECT_FLOAT_EQ(quick->Layer().Ratio(3), 0.0f);
  uploads = 0;
  Frames(20);
  EXPECT_EQ(uploads, 0);
}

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

// Every texel, on the vector path and on the tail, moves exactly as the rule says:
// step = ceil(distance x rate / 256) toward the target, nothing below it when softening.
TEST(FadeRows, EveryTexelFollowsTheRule) {
  std::mt19937 rng(11);
  struct Span {
    int Begin, End;  // columns; the whole rows when both are 0
  };
  // Whole rows; a part with a scalar tail; a part of whole vectors; one column.
  for (Span span : {Span{0, 0}, Span{3, 30}, Span{4, 12}, Span{36, 37}})
  // Several channels; alpha alone (the dirt fades' own path).
  for (glm::vec4 weights : {glm::vec4{1, 0, 0.5f, 1}, glm::vec4{0, 0, 0, 1}})
  for (bool downOnly : {true, false}) {
    auto img = std::make_shared<rw::PaintImage>();
    img->Width = 37;
    img->Height = 9;
    img->Pixels.resize(37 * 9 * 4);
    for (auto& b : img->Pixels) b = static_cast<uint8_t>(rng() & 0xFF);
    rw::PaintLayer l;
    ASSERT_TRUE(l.Assign(*img));
    const glm::vec4 target{0.2f, 0.9f, 0.5f, 0.6f};
    const float rate = 0.3f;
    const bool whole = span.Begin == 0 && span.End == 0;
    l.Flush({});
    if (whole)
      l.FadeRows(2, 7, target, weights, rate, downOnly);
    else
      l.FadeRect(span.Begin, span.End, 2, 7, target, weights, rate, downOnly);
    const int x0 = whole ? 0 : span.Begin, x1 = whole ? 37 : span.End;
    EXPECT_EQ(l.Dirty().X, whole ? 0 : x0) << "only the faded columns go up";
    EXPECT_EQ(l.Dirty().Right(), whole ? 37 : x1);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 37; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          int c = img->Pixels[(y * 37 + x) * 4 + ch];
          int expect = c;
          int t = static_cast<int>(std::lround(target[ch] * 255));
          int r8 = static_cast<int>(std::lround(weights[ch] * rate * 256));
          if (y >= 2 && y < 7 && x >= x0 && x < x1 && r8 > 0) {
            if (c > t) expect = c - (((c - t) * r8 + 255) >> 8);
            if (c < t && !downOnly) expect = c + (((t - c) * r8 + 255) >> 8);
          }
          ASSERT_EQ(l.Texel(x, y)[ch], expect)
              << x << "," << y << " ch " << ch << (downOnly ? " soften" : " toward") << " columns " << x0 << "-" << x1 << " weights " << weights.r;
        }
    ExpectSumsMatchRescan(l, "after one pass");
  }
}

TEST_F(Fades, ArrivedBandsAreSkippedUntilSomethingWritesThere) {
  rw::PaintableTexture* rug = Surface("Rug", DirtLayer, 64);
  rw::PaintFade* fade = rug->Object().AddComponent<rw::PaintFade>();
  fade->speed = 4;
  fade->Blend.Color.a = 0.5f;
  Frames(60 * 10);
  ASSERT_NEAR(rug->Layer().Ratio(3), 128 / 255.0f, 1e-6);
  long passes = fade->PassesRun();
  Frames(60);
  EXPECT_EQ(fade->PassesRun(), passes);  // settled: no work at all

  // Dirt painted back onto one spot (rows 24..40) is faded again, and only there.
  rw::BrushMask m = rw::BrushMask::Build(rw::BrushShape::Circle, 8, 8, 1, 1);
  rug->Layer().Stamp(32, 32, m, rw::BrushBlend::Tint, {1, 1, 1, 1});
  EXPECT_EQ(Alpha(rug->Layer(), 32, 32), 255);
  Frames(60 * 5);
  EXPECT_EQ(Alpha(rug->Layer(), 32, 32), 128);
  long rerun = fade->PassesRun() - passes;
  EXPECT_GT(rerun, 0);
  EXPECT_LT(rerun, 60 * 5 / 2);  // far fewer than a pass every frame

  // A stamp on a wide settled layer is faded over the columns it touched, not the band.
  rw::PaintableTexture* wide = Surface("Wide", DirtLayer, 512);
  rw::PaintFade* wideFade = wide->Object().AddComponent<rw::PaintFade>();
  wideFade->speed = 4;
  wideFade->Blend.Color.a = 0.5f;
  Frames(60 * 10);
  int left = 512, right = 0;
  wide->SetUploadCallback([&](int x, int, int w, int, const uint8_t*, int) {
    left = std::min(left, x);
    right = std::max(right, x + w);
  });
  Frames();  // a new sink is sent the whole picture first
  left = 512;
  right = 0;
  wide->Layer().Stamp(300, 100, m, rw::BrushBlend::Tint, {1, 1, 1, 1});
  Frames(60 * 5);
  EXPECT_EQ(Alpha(wide->Layer(), 300, 100), 128);
  EXPECT_GE(left, 256) << "uploads of the fade stay in the stamp's blocks of columns";
  EXPECT_LE(right, 320 + rw::PaintLayer::ColumnsPerBlock);

  // A new target wakes every band.
  passes = fade->PassesRun();
  fade->Blend.Color.a = 0.25f;
  Frames(60 * 10);
  EXPECT_NEAR(rug->Layer().Ratio(3), 64 / 255.0f, 1e-6);
  EXPECT_GT(fade->PassesRun(), passes);
}

// Tint and erase change every texel of the footprint exactly by their rule, on the
// vector path and on the tail alike.
TEST(StampRows, EveryTexelFollowsTheRule) {
  std::mt19937 rng(5);
  for (rw::BrushBlend blend : {rw::BrushBlend::Tint, rw::BrushBlend::EraseAlpha}) {
    auto img = std::make_shared<rw::PaintImage>();
    img->Width = 37;
    img->Height = 21;
    img->Pixels.resize(37 * 21 * 4);
    for (auto& b : img->Pixels) b = static_cast<uint8_t>(rng() & 0xFF);
    rw::PaintLayer l;
    ASSERT_TRUE(l.Assign(*img));
    rw::BrushMask m = rw::BrushMask::Build(rw::BrushShape::Square, 15.5f, 8, 0.3f, 1.0f);  // full weights too
    const glm::vec4 color{0.1f, 0.6f, 1.0f, 0.35f};
    const int cx = 17, cy = 10;
    l.Stamp(cx, cy, m, blend, color);
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x) {
        int mx = x - cx - m.OffsetX, my = y - cy - m.OffsetY;
        uint32_t k = (mx >= 0 && mx < m.Width && my >= 0 && my < m.Height) ? m.Weights[my * m.Width + mx] : 0;
        for (int ch = 0; ch < 4; ++ch) {
          uint32_t c = img->Pixels[(y * 37 + x) * 4 + ch], expect = c;
          if (blend == rw::BrushBlend::Tint) {
            uint32_t w = (k + 128) >> 8, target = static_cast<uint32_t>(std::lround(color[ch] * 255));
            expect = (c * (256 - w) + target * w + 128) >> 8;
          } else if (ch == 3) {
            expect = c - ((c * k + 65535) >> 16);
          }
          ASSERT_EQ(l.Texel(x, y)[ch], expect) << x << "," << y << " ch " << ch;
        }
      }
    ExpectSumsMatchRescan(l, "after one stamp");
  }
}
