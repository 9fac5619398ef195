// Dirt layers, one picture each, alpha = how much dirt covers a texel. Two sorts of kind:
//   films and scatters (dust, grime, odour, mildew, crumbs, needles, dullness, flour) cover
//   the rug, or the stain patches when the layer is drawn over a stain list;
//   splashes (coffee, mud, grease, pet, makeup, beer, sweat, footprints, fishguts, glue)
//   are drawn one per stain patch, or at random places when the layer has no list.
// Dirt is opaque enough to read at a glance and exactly zero where there is none, so a
// tool erasing it leaves the crisp pattern. The fringe stays clean: its gaps show floor.
//
// Sections: layer set-up and masks | films and scatters | splashes | DirtPicture.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtNoise.h"
#include "content/art/RugLayout.h"
#include "content/art/RugPictures.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace content::art {
namespace {

constexpr float Pi = 3.14159265f;

// A name's own seed (FNV-1a): the same on every machine and standard library.
uint32_t NameSeed(const std::string& s) {
  uint32_t h = 2166136261u;
  // The bytes are read as unsigned char, because a plain char above 127 may be negative and would
  // change the hash between platforms. The multiplication is meant to wrap at 32 bits, which
  // unsigned arithmetic allows.
  for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
  return h;
}

// ---------------------------------------------------------------- layer set-up and masks
struct Patch {
  // Centre and half size are not clipped to the picture, so a patch hanging over the edge keeps
  // its shape and is simply cut off. The half sizes are at least 1, because U and V divide by
  // them.
  float Cx = 0, Cy = 0, Rx = 1, Ry = 1;  // centre and half size, texels
  // Both ranges are half open, [X0, X1) and [Y0, Y1), and are clipped to the picture, so they can
  // index texels directly. They are not clipped to the woven body; the painting loops do that with
  // Top and Bottom.
  int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;    // texels whose centres lie in the patch
  uint32_t Seed = 0;
  int Index = 0;
  // Local coordinates: -1..1 across the patch.
  float U(int x) const { return (x + 0.5f - Cx) / Rx; }
  float V(int y) const { return (y + 0.5f - Cy) / Ry; }
  // Uses the shorter half size, so turning a local distance into texels is exact only along that
  // axis. In a long patch, rims and edges come out stretched along the longer one.
  float Scale() const { return std::min(Rx, Ry); }  // texels per local unit
};

// Everything a painter needs, filled in by DirtPicture in a fixed order: size and body rows,
// colour, amount and seed, then Over, then Patches, and Mask last. Mask is built only for films
// and stays empty for splashes, so a splash painter must not call MaskAt or helpers that read it,
// such as Stroke, EachMasked and Threshold.
struct Layer {
  int W = 0, H = 0, Top = 0, Bottom = 0;  // rows [Top, Bottom) are woven body
  Rgb Color;
  float Amount = 1;
  uint32_t Seed = 0;
  bool Over = false;
  std::vector<Patch> Patches;
  std::vector<float> Mask;  // 0..1 where the dirt may lie
  float MaskAt(int x, int y) const { return Mask[static_cast<size_t>(y) * W + x]; }
};

// Turns a rectangle given in fractions of the picture into a texel patch. The index goes into the
// seed, so patches of equal size in one list still get different shapes.
Patch MakePatch(const RugRect& r, int w, int h, uint32_t seed, int index) {
  Patch p;
  p.Cx = (r.X + r.W / 2) * w, p.Cy = (r.Y + r.H / 2) * h;
  p.Rx = std::max(1.0f, r.W / 2 * w), p.Ry = std::max(1.0f, r.H / 2 * h);
  // The half texel shift tests texel centres. With w = 10, X = 0.25 and W = 0.5 the edges lie at
  // 2.5 and 7.5, so X0 = ceil(2.0) = 2 and X1 = floor(7.0) + 1 = 8, which takes in texels 2 to 7.
  p.X0 = std::max(0, static_cast<int>(std::ceil(r.X * w - 0.5f)));
  p.X1 = std::min(w, static_cast<int>(std::floor((r.X + r.W) * w - 0.5f)) + 1);
  p.Y0 = std::max(0, static_cast<int>(std::ceil(r.Y * h - 0.5f)));
  p.Y1 = std::min(h, static_cast<int>(std::floor((r.Y + r.H) * h - 0.5f)) + 1);
  p.Seed = Hash(static_cast<uint32_t>(index), 77, seed);
  p.Index = index;
  return p;
}

// Fades to nothing before the patch's own edge, so no straight cut ever shows.
float Envelope(float u, float v) {
  // The fourth root of the fourth powers gives a rounded square rather than a circle, so dirt can
  // reach well towards the corners. Along an axis the fade runs from 0.8 to 0.985; on the diagonal
  // u = v = 0.84 already gives about 0.999 and so nothing.
  const float e = std::sqrt(std::sqrt(u * u * u * u + v * v * v * v));
  return 1.0f - SmoothStep(0.8f, 0.985f, e);
}

// An organic blob in a patch: a circle of radius r (local units) pushed about by noise.
class Blob {
 public:
  // warp: how far noise pushes the outline (local units); rough: edge grain in texels.
  Blob(const Patch& p, float warp, uint32_t salt, float rough = 2.0f)
      : Wx(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, std::max(3.0f, p.Scale() * 0.7f), std::max(3.0f, p.Scale() * 0.7f),
           p.Seed + salt),
        Wy(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, std::max(3.0f, p.Scale() * 0.7f), std::max(3.0f, p.Scale() * 0.7f),
           p.Seed + salt + 1),
        Edge(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, 3.0f, 3.0f, p.Seed + salt + 2),
        X0(p.X0),
        Y0(p.Y0),
        Warp(warp) {}
  // Signed distance in local units from the blob centred at (cu, cv) with radius r.
  float Dist(int x, int y, float u, float v, float cu, float cv, float r) const {
    const float fx = static_cast<float>(x - X0), fy = static_cast<float>(y - Y0);
    // The noise is centred by taking away 0.5 and doubled, so a noise value of 0 or 1 moves the
    // texel by the full Warp. The grids start at the patch corner, hence the coordinates relative
    // to X0 and Y0.
    const float du = u - cu + (Wx.At(fx, fy) - 0.5f) * 2 * Warp;
    const float dv = v - cv + (Wy.At(fx, fy) - 0.5f) * 2 * Warp;
    return std::sqrt(du * du + dv * dv) - r + (Edge.At(fx, fy) - 0.5f) * Rough;
  }
  // Returns the same grid that pushes the outline sideways, so tones built on it follow the bulges
  // of the shape and no further grid is needed.
  float Noise(int x, int y) const { return Wx.At(static_cast<float>(x - X0), static_cast<float>(y - Y0)); }
  // Where the warp moves a texel to, so highlights stay on the warped shape.
  void Warped(int x, int y, float& u, float& v) const {
    const float fx = static_cast<float>(x - X0), fy = static_cast<float>(y - Y0);
    // These offsets must stay the same as in Dist. If one changes alone, a highlight placed with
    // Warped slides off the outline that Dist draws.
    u += (Wx.At(fx, fy) - 0.5f) * 2 * Warp;
    v += (Wy.At(fx, fy) - 0.5f) * 2 * Warp;
  }

 private:
  NoiseGrid Wx, Wy, Edge;
  int X0, Y0;
  float Warp, Rough;
};

// The stain patches of the layer's list, or random places when the layer covers the rug.
std::vector<Patch> PatchesFor(const RugLook& look, const RugDirtLayer& dirt, const Layer& l, bool splash) {
  // The result decides how the layer is painted: splashes draw once per patch, and films over a
  // stain list build their mask from the patches. A film over the whole rug gets an empty list.
  std::vector<Patch> out;
  if (l.Over) {
    // The iterator is used without a test, because DirtPicture sets Over only after finding the
    // list and seeing that it holds at least one patch.
    const auto it = look.Stains.find(dirt.Over);
    int i = 0;
    for (const RugRect& r : it->second) out.push_back(MakePatch(r, l.W, l.H, l.Seed, i++));
    return out;
  }
  if (!splash) return out;
  Rng rng(l.Seed + 5);
  // A rug with no usable size counts as 2 by 3 metres, which also keeps the divisions below away
  // from zero.
  const float rugW = look.Width > 0.05f ? look.Width : 2.0f, rugL = look.Length > 0.05f ? look.Length : 3.0f;
  // The count grows with the square root of the rug's area, so a large rug gets more splashes but
  // not in full proportion. At Amount 1 a 2 by 3 metre rug gets 7 * sqrt(1.5) = 8.57, rounded to
  // 9. At least one is drawn however small the amount.
  const int count = std::max(1, static_cast<int>(std::lround(l.Amount * 7 * std::sqrt(rugW * rugL / 4.0f))));
  const float top = static_cast<float>(l.Top) / l.H, bottom = static_cast<float>(l.Bottom) / l.H;
  for (int i = 0; i < count; ++i) {
    RugRect r;
    const float size = rng.Range(0.14f, 0.26f);  // metres
    // Sizes in metres become fractions of the rug, so a splash has about the same real size on any
    // rug. The caps keep it inside the picture width and the woven rows when the rug is tiny.
    r.W = std::min(0.9f, size / rugW), r.H = std::min(0.9f * (bottom - top), size * rng.Range(0.8f, 1.25f) / rugL);
    // The inner max keeps the range from turning round when a splash nearly fills the body; it
    // then starts just below the top fringe.
    r.X = rng.Range(0.02f, 0.98f - r.W), r.Y = rng.Range(top + 0.01f, std::max(top + 0.01f, bottom - 0.01f - r.H));
    out.push_back(MakePatch(r, l.W, l.H, l.Seed, i));
  }
  return out;
}

// Where films may lie: the whole woven body, or organic blobs filling the patches.
void BuildMask(Layer& l) {
  l.Mask.assign(static_cast<size_t>(l.W) * l.H, 0.0f);
  if (!l.Over) {
    for (int y = l.Top; y < l.Bottom; ++y) std::fill_n(&l.Mask[static_cast<size_t>(y) * l.W], l.W, 1.0f);
    return;
  }
  for (const Patch& p : l.Patches) {
    const Blob blob(p, 0.28f, 31, 3.0f);
    // The blob grows with the amount, from a radius of 0.62 towards 0.87 of the patch. Threshold
    // then also covers a larger share inside it, so a fading stain both shrinks and thins out.
    const float r = 0.62f + 0.25f * l.Amount;
    for (int y = p.Y0; y < p.Y1; ++y)
      for (int x = p.X0; x < p.X1; ++x) {
        const float u = p.U(x), v = p.V(y);
        // Halving the distance before Coverage makes the edge ramp twice as wide in texels, so a
        // film ends more softly than a splash does.
        const float m = Coverage(blob.Dist(x, y, u, v, 0, 0, r) * p.Scale() * 0.5f) * Envelope(u, v);
        float& dst = l.Mask[static_cast<size_t>(y) * l.W + x];
        // Taking the larger value joins overlapping patches without a seam. Adding them could pass
        // 1, and plain writing would let a later patch's faded edge cut into an earlier one.
        dst = std::max(dst, m);
      }
  }
}

// The field value above which a texel is dirty, chosen so Amount is the covered share.
template <typename F>
float Threshold(const Layer& l, F field) {
  // Works by rank: it samples the field on every third texel in both directions where the mask is
  // above 0.5, then picks the value that leaves the wanted share above it. With 1000 samples and
  // Amount 0.3 the pick is at about place 700, so some 300 samples lie higher. This holds however
  // the noise values are spread.
  std::vector<float> v;
  for (int y = 1; y < l.H; y += 3)
    for (int x = 1; x < l.W; x += 3)
      if (l.MaskAt(x, y) > 0.5f) v.push_back(field(x, y));
  // A very small stain may have no sample at all. The value 1 then stands in as a high threshold,
  // and it also avoids indexing an empty vector.
  if (v.empty()) return 1.0f;
  // The cap matters when the amount is so close to 0 that rounding would give an index equal to
  // the size.
  const size_t k = std::min(v.size() - 1, static_cast<size_t>((1.0f - l.Amount) * v.size()));
  // A partial sort is enough, as only the element at k is read; the rest stay in no useful order.
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[k];
}

template <typename F>
void EachMasked(const Layer& l, F paint) {
  for (int y = l.Top; y < l.Bottom; ++y)
    for (int x = 0; x < l.W; ++x) {
      const float m = l.MaskAt(x, y);
      if (m > 0) paint(x, y, m);
    }
}

// The amount is the whole spread around 1, not the swing to each side: with a hash between 0 and
// 1, an amount of 0.12 gives factors from 0.94 to 1.06.
float Shade(int x, int y, uint32_t seed, float amount) { return 1.0f + (Hash01(x, y, seed) - 0.5f) * amount; }

// Thin strokes (needles, lint): distance to a segment, painted into its bounding box.
void Stroke(Canvas& c, const Layer& l, float ax, float ay, float bx, float by, float half, Rgb tipColor, Rgb color,
            float alpha) {
  // The two texels beyond the half width leave room for the soft edge. Clamping to the picture and
  // to the body rows is needed before MaskAt reads the mask, since ends may lie outside; a stroke
  // wholly outside gives an empty loop.
  const int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - half - 2)),
            x1 = std::min(l.W - 1, static_cast<int>(std::max(ax, bx) + half + 2));
  const int y0 = std::max(l.Top, static_cast<int>(std::min(ay, by) - half - 2)),
            y1 = std::min(l.Bottom - 1, static_cast<int>(std::max(ay, by) + half + 2));
  // The lower limit on len2 keeps the division below valid when both ends fall on the same point;
  // the stroke then becomes a dot.
  const float dx = bx - ax, dy = by - ay, len2 = std::max(1e-4f, dx * dx + dy * dy);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float m = l.MaskAt(x, y);
      if (m <= 0) continue;
      const float px = x + 0.5f - ax, py = y + 0.5f - ay;
      const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
      const float ex = px - dx * t, ey = py - dy * t;
      const float cov = Coverage(std::sqrt(ex * ex + ey * ey) - half);
      // Squaring t holds the tip colour back towards the far end: halfway along only a quarter of
      // it is mixed in. The direction from a to b therefore matters to callers that pass two
      // colours.
      if (cov > 0) c.Over(x, y, MixRgb(color, tipColor, t * t), cov * alpha * m);
    }
}

// How many particles a scatter throws: per texel of the rug, or far denser in a spill.
int ScatterCount(const Layer& l, float texelsPerParticle) {
  float area = static_cast<float>(l.W) * (l.Bottom - l.Top);
  if (l.Over) {
    area = 0;
    // Patch texels count twentyfold. A 100 by 100 patch at Amount 1 and 260 texels per particle
    // gets 10000 * 20 / 260 = 769 particles, against 38 on the same area of open rug. Overlapping
    // patches are counted separately.
    for (const Patch& p : l.Patches) area += static_cast<float>(p.X1 - p.X0) * (p.Y1 - p.Y0) * 20.0f;
  }
  return static_cast<int>(l.Amount * area / texelsPerParticle);
}

// Scattered particles cluster where they were dropped.
void ScatterPoint(Rng& rng, const Layer& l, const std::vector<std::pair<float, float>>& clusters, float spread,
                  float& x, float& y) {
  if (l.Over) {
    // A spill: anywhere in one of the patches (the mask trims it to the stain's shape).
    const Patch& p = l.Patches[rng.Next() % l.Patches.size()];
    x = rng.Range(static_cast<float>(p.X0), static_cast<float>(p.X1));
    y = rng.Range(static_cast<float>(p.Y0), static_cast<float>(p.Y1));
    return;
  }
  // About three in ten particles ignore the clusters and land anywhere on the body, so the ground
  // between heaps is not bare.
  if (clusters.empty() || rng.Uniform() < 0.3f) {
    x = rng.Range(0, static_cast<float>(l.W));
    y = rng.Range(static_cast<float>(l.Top), static_cast<float>(l.Bottom));
    return;
  }
  const auto& c = clusters[rng.Next() % clusters.size()];
  // The square root of a negative logarithm gives a bell-shaped scatter, dense in the middle and
  // thinning outwards. The floor of 1e-4 avoids the logarithm of zero and limits the reach to
  // about 1.82 times spread. Points may still land off the rug, so the painters clip their boxes.
  const float a = rng.Range(0, 2 * Pi), r = spread * std::sqrt(-std::log(std::max(1e-4f, rng.Uniform()))) * 0.6f;
  x = c.first + std::cos(a) * r, y = c.second + std::sin(a) * r;
}

std::vector<std::pair<float, float>> Clusters(Rng& rng, const Layer& l, int count) {
  std::vector<std::pair<float, float>> out;
  if (l.Over) {
    for (const Patch& p : l.Patches) out.emplace_back(p.Cx, p.Cy);
    return out;
  }
  for (int i = 0; i < count; ++i)
    out.emplace_back(rng.Range(0, static_cast<float>(l.W)),
                     rng.Range(static_cast<float>(l.Top), static_cast<float>(l.Bottom)));
  return out;
}

// ---------------------------------------------------------------- films and scatters
void Dust(Canvas& c, const Layer& l) {
  const Fbm noise(l.W, l.H, l.W / 5.0f, 4, l.Seed);
  const SampledField film(l.W, l.H, 4, [&](float x, float y) { return noise.At(x, y); });
  const NoiseGrid grain(l.W, l.H, 2.5f, 2.5f, l.Seed + 9);
  // The threshold is taken from the same film field that is painted below. Sampling another field,
  // or adding grain before this step, would break the link between Amount and the covered share.
  const float thr = Threshold(l, [&](int x, int y) { return film.At(x, y); });
  EachMasked(l, [&](int x, int y, float m) {
    const float n = film.At(x, y);
    const float cov = SmoothStep(thr - 0.03f, thr + 0.05f, n);
    if (cov <= 0) return;
    float a = cov * (0.5f + 0.3f * SmoothStep(thr, thr + 0.2f, n)) * (0.85f + 0.3f * grain.At(x, y));
    Rgb col = l.Color * Shade(x, y, l.Seed, 0.12f);
    const float speck = Hash01(x, y, l.Seed + 3);
    // About 3.5 percent of the texels become dark specks and 1.5 percent light ones. Their alpha
    // is scaled by cov, so they fade out with the film and do not dot the clean parts.
    if (speck < 0.035f)
      col = l.Color * 0.55f, a = std::max(a, 0.85f * cov);
    else if (speck > 0.985f)
      col = l.Color * 1.25f, a = std::max(a, 0.8f * cov);
    c.Over(x, y, col, std::min(1.0f, a) * m);
  });
  // Lint: short curled fibres lying on the film.
  Rng rng(l.Seed + 4);
  // The count follows the whole picture even for a stain list, since the fibres start anywhere on
  // the body and the mask removes what lies outside. A 512 by 768 picture at Amount 1 gets 43.
  const int fibres = static_cast<int>(l.Amount * l.W * l.H / 9000.0f);
  for (int i = 0; i < fibres; ++i) {
    float x = rng.Range(0, static_cast<float>(l.W)),
          y = rng.Range(static_cast<float>(l.Top), static_cast<float>(l.Bottom));
    float a = rng.Range(0, 2 * Pi);
    const Rgb col = l.Color * rng.Range(0.7f, 1.2f);
    for (int s = 0; s < 4; ++s) {
      const float len = rng.Range(2.5f, 5.0f);
      const float nx = x + std::cos(a) * len, ny = y + std::sin(a) * len;
      Stroke(c, l, x, y, nx, ny, 0.45f, col, col, 0.75f);
      // Each segment starts where the last one ended and turns by up to 0.9 radian, which gives
      // one curled fibre instead of four loose strokes.
      x = nx, y = ny, a += rng.Range(-0.9f, 0.9f);
    }
  }
}

void Grime(Canvas& c, const Layer& l) {
  const Fbm field(l.W, l.H, l.W / 6.5f, 4, l.Seed);
  const NoiseGrid wx(l.W, l.H, l.W / 6.0f, l.W / 6.0f, l.Seed + 1), grit(l.W, l.H, 2.0f, 2.0f, l.Seed + 2);
  const NoiseGrid mottle(l.W, l.H, 9.0f, 9.0f, l.Seed + 8);
  // Feet wear a lane down the middle of the rug: more grime there.
  const SampledField sampled(l.W, l.H, 4, [&](float x, float y) {
    const float u = (x + 0.5f) / l.W - 0.5f;
    // The lane adds 0.07 in the middle and under 0.006 at the side edges, where exp(-2.5) is about
    // 0.08. As Threshold ranks the sum, the lane shifts grime towards the middle without adding to
    // the covered share. The noise shift along x breaks up the round look of the blotches.
    return field.At(x + (wx.At(x, y) - 0.5f) * l.W * 0.15f, y) + 0.07f * std::exp(-u * u * 10);
  });
  auto value = [&](int x, int y) { return sampled.At(x, y); };
  const float thr = Threshold(l, value);
  EachMasked(l, [&](int x, int y, float m) {
    const float in = value(x, y) - thr;
    if (in <= -0.01f) return;
    const float edge = 1.0f - SmoothStep(0.0f, 0.05f, in);  // 1 at the blotch edge
    // Blotches are strongest at the rim: the base alpha is 0.88 where edge is 1 and drops to 0.5
    // once the value is 0.05 above the threshold. The colour below darkens the same way, which
    // gives an outlined blotch.
    const float a = SmoothStep(-0.01f, 0.008f, in) * (0.5f + 0.38f * edge) * (0.75f + 0.3f * mottle.At(x, y)) *
                    (0.9f + 0.2f * grit.At(x, y));
    Rgb col = l.Color * ((0.95f - 0.42f * edge) * Shade(x, y, l.Seed + 5, 0.16f));
    if (Hash01(x, y, l.Seed + 6) < 0.03f) col = col * 0.6f;
    c.Over(x, y, col, std::min(1.0f, a) * m);
  });
}

void Odour(Canvas& c, const Layer& l) {
  const Fbm cloudNoise(l.W, l.H, l.W / 3.5f, 3, l.Seed);
  const SampledField clouds(l.W, l.H, 4, [&](float x, float y) { return cloudNoise.At(x, y); });
  const NoiseGrid wx(l.W, l.H, l.W / 8.0f, l.W / 8.0f, l.Seed + 1);
  // Rising wavy lines, the way a cartoon shows a smell.
  const SampledField crests(l.W, l.H, 2, [&](float x, float y) {
    // The inner sine sways the lines sideways as y changes, and the noise keeps them from swaying
    // in step. Without the sway, crests stand about 70 texels apart (2 * Pi / 0.09).
    const float wave = 0.5f + 0.5f * std::sin(0.09f * x + 5.0f * std::sin(0.025f * y + wx.At(x, y) * 4.0f));
    // The fourth power narrows the crests: a wave value of 0.5 falls to about 0.06, so thin bright
    // lines remain between wide dim gaps.
    return wave * wave * wave * wave;
  });
  const float thr = Threshold(l, [&](int x, int y) { return clouds.At(x, y); });
  EachMasked(l, [&](int x, int y, float m) {
    const float cloud = SmoothStep(thr - 0.06f, thr + 0.08f, clouds.At(x, y));
    if (cloud <= 0) return;
    const float crest = crests.At(x, y);
    // Alpha runs from 0.14 between crests to 0.38 on them, so the pattern of the rug stays visible
    // through the smell.
    c.Over(x, y, l.Color * (0.95f + 0.3f * crest), cloud * (0.14f + 0.24f * crest) * m);
  });
}

void Mildew(Canvas& c, const Layer& l) {
  const Fbm colonyNoise(l.W, l.H, l.W / 6.0f, 3, l.Seed);
  const SampledField colony(l.W, l.H, 3, [&](float x, float y) { return colonyNoise.At(x, y); });
  const float thr = Threshold(l, [&](int x, int y) { return colony.At(x, y); });
  const float cell = 4.0f;
  EachMasked(l, [&](int x, int y, float m) {
    const float strength = SmoothStep(thr - 0.02f, thr + 0.12f, colony.At(x, y));
    if (strength <= 0) return;
    // Fuzzy bloom, then spots of spores in it.
    c.Over(x, y, l.Color * 1.05f, strength * 0.3f * m);
    const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
    // One hash per cell supplies the whole spot: the lowest byte decides whether it exists, the
    // next its size, and the two above its position. All texels of a cell get the same hash, so
    // they agree on the spot without any stored list.
    const uint32_t h = Hash(cx, cy, l.Seed + 4);
    // The chance of a spot rises from about 25 percent at a colony's edge to 90 percent at full
    // strength.
    if ((h & 0xFF) / 255.0f > 0.25f + 0.65f * strength) return;
    const float r = 0.6f + 1.2f * ((h >> 8) & 0xFF) / 255.0f * (0.5f + 0.5f * strength);
    // The offset shrinks as the spot grows, so it stays within its cell. With r = 1.8 in a cell of
    // 4 it may move only 0.2 either way. A texel looks only at its own cell, so a spot crossing
    // the border would be cut straight.
    const float px = (cx + 0.5f) * cell + (((h >> 16) & 0xFF) / 255.0f - 0.5f) * (cell - 2 * r);
    const float py = (cy + 0.5f) * cell + (((h >> 24) & 0xFF) / 255.0f - 0.5f) * (cell - 2 * r);
    const float d = std::hypot(x + 0.5f - px, y + 0.5f - py) - r;
    const float cov = Coverage(d);
    if (cov > 0) c.Over(x, y, l.Color * (0.55f + 0.2f * ((h >> 4) & 0xF) / 15.0f), cov * 0.95f * m);
  });
}

void Crumbs(Canvas& c, const Layer& l) {
  Rng rng(l.Seed + 1);
  const auto clusters = Clusters(rng, l, 7);
  // For scatters the amount sets the number of particles, not a covered share, so no threshold is
  // involved.
  const int count = ScatterCount(l, 260.0f);
  const float spread = l.W * 0.12f;
  for (int i = 0; i < count; ++i) {
    float x, y;
    ScatterPoint(rng, l, clusters, spread, x, y);
    const float r = rng.Range(1.0f, 3.2f);
    const float k1 = rng.Range(0.1f, 0.3f), k2 = rng.Range(0.05f, 0.2f), ph = rng.Range(0, 2 * Pi);
    const Rgb col = l.Color * rng.Range(0.75f, 1.15f);
    const int x0 = std::max(0, static_cast<int>(x - r - 2)), x1 = std::min(l.W - 1, static_cast<int>(x + r + 2));
    const int y0 = std::max(l.Top, static_cast<int>(y - r - 2)),
              y1 = std::min(l.Bottom - 1, static_cast<int>(y + r + 2));
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        const float m = l.MaskAt(px, py);
        if (m <= 0) continue;
        const float dx = px + 0.5f - x, dy = py + 0.5f - y, a = std::atan2(dy, dx);
        // Two waves around the rim, with three and five bumps, make the crumb uneven. They add at
        // most half the radius: r = 3.2 reaches 4.8, still inside the box of r + 2. Larger factors
        // would need a larger box.
        const float rr = r * (1 + k1 * std::cos(3 * a + ph) + k2 * std::cos(5 * a - ph));
        const float d = std::sqrt(dx * dx + dy * dy) - rr;
        const float cov = Coverage(d);
        if (cov <= 0) continue;
        // Lit from the top left, dark rim where the crumb meets the pile.
        const float lit = 1.0f - 0.25f * (dx + dy) / std::max(1.0f, r) + (d > -0.8f ? -0.3f : 0.0f);
        c.Over(px, py, col * lit, cov * m);
      }
  }
}

void Needles(Canvas& c, const Layer& l) {
  Rng rng(l.Seed + 1);
  const auto clusters = Clusters(rng, l, 6);
  // Far fewer particles than for crumbs, because each needle covers a strip 10 to 24 texels long.
  const int count = ScatterCount(l, 1400.0f);
  const Rgb dry{0.5f, 0.36f, 0.2f};
  for (int i = 0; i < count; ++i) {
    float x, y;
    ScatterPoint(rng, l, clusters, l.W * 0.14f, x, y);
    const float len = rng.Range(10.0f, 24.0f), a = rng.Range(0, Pi), bend = rng.Range(-0.25f, 0.25f);
    const Rgb col = MixRgb(l.Color, dry, rng.Range(0.0f, 0.7f)) * rng.Range(0.8f, 1.1f);
    const float mx = x + std::cos(a) * len * 0.5f, my = y + std::sin(a) * len * 0.5f;
    const float ex = mx + std::cos(a + bend) * len * 0.5f, ey = my + std::sin(a + bend) * len * 0.5f;
    Stroke(c, l, x, y, mx, my, 0.7f, col, col, 1.0f);
    // The second half starts where the first ends, slightly turned and a little thinner, so the
    // needle looks bent. Only this half darkens towards its tip, as its far end is the needle's
    // end.
    Stroke(c, l, mx, my, ex, ey, 0.6f, col * 0.6f, col, 1.0f);
  }
}

void Dullness(Canvas& c, const Layer& l) {
  const Fbm hazeNoise(l.W, l.H, l.W / 4.0f, 3, l.Seed, 2.5f);
  const SampledField haze(l.W, l.H, 4, [&](float x, float y) { return hazeNoise.At(x, y); });
  const NoiseGrid streak(l.W, l.H, 3.0f, 28.0f, l.Seed + 2);
  const float thr = Threshold(l, [&](int x, int y) { return haze.At(x, y); });
  EachMasked(l, [&](int x, int y, float m) {
    const float n = haze.At(x, y);
    const float cov = SmoothStep(thr - 0.08f, thr + 0.1f, n);
    if (cov <= 0) return;
    const float s = streak.At(x, y);
    c.Over(x, y, l.Color * (0.95f + 0.12f * s), cov * (0.34f + 0.2f * s + 0.15f * SmoothStep(thr, thr + 0.3f, n)) * m);
  });
}

void Flour(Canvas& c, const Layer& l) {
  const Fbm clumpNoise(l.W, l.H, l.W / 7.0f, 4, l.Seed);
  const SampledField clumps(l.W, l.H, 2, [&](float x, float y) { return clumpNoise.At(x, y); });
  const NoiseGrid powder(l.W, l.H, 2.0f, 2.0f, l.Seed + 3);
  const float thr = Threshold(l, [&](int x, int y) { return clumps.At(x, y); });
  // The upper third of the covered values are heaps; the rest a thin dusting.
  const float heap = thr + 0.35f * (1.0f - thr);
  EachMasked(l, [&](int x, int y, float m) {
    const float n = clumps.At(x, y) + (powder.At(x, y) - 0.5f) * 0.04f;
    float a = SmoothStep(thr - 0.02f, thr + 0.04f, n) * 0.32f + SmoothStep(heap - 0.015f, heap + 0.01f, n) * 0.62f;
    const float grain = Hash01(x, y, l.Seed + 5);
    // Loose grains are tested apart from the clumps, so up to 5 percent of the masked texels carry
    // flour even between them.
    if (grain < 0.05f * l.Amount) a = std::max(a, 0.85f);
    if (a <= 0) return;
    c.Over(x, y, l.Color * (0.94f + 0.1f * powder.At(x, y)), std::min(1.0f, a) * m);
  });
}

// ---------------------------------------------------------------- splashes
float Radius(const Layer& l, float base) { return base * (0.7f + 0.3f * l.Amount); }

template <typename F>
void EachInPatch(const Layer& l, const Patch& p, F paint) {
  for (int y = std::max(p.Y0, l.Top); y < std::min(p.Y1, l.Bottom); ++y)
    for (int x = p.X0; x < p.X1; ++x) {
      const float u = p.U(x), v = p.V(y), env = Envelope(u, v);
      if (env > 0) paint(x, y, u, v, env);
    }
}

void Coffee(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.12f, 1, 0.6f);
  Rng rng(p.Seed);
  const float r = Radius(l, 0.78f), s = p.Scale();
  const float ou = rng.Range(-0.3f, 0.3f), ov = rng.Range(-0.3f, 0.3f), r2 = r * rng.Range(0.6f, 0.85f);
  float drips[5][3];
  // The drips lie just outside the main stain, at 1.05 to 1.25 times its radius. The furthest
  // reach into the envelope's fade and come out fainter.
  for (auto& d : drips) {
    const float a = rng.Range(0, 2 * Pi), dist = r * rng.Range(1.05f, 1.25f);
    d[0] = std::cos(a) * dist, d[1] = std::sin(a) * dist, d[2] = rng.Range(0.03f, 0.07f);
  }
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    const float d = blob.Dist(x, y, u, v, 0, 0, r) * s;  // texels
    float a = 0;
    Rgb col = l.Color * 1.25f;
    if (d < 0.5f) {
      // Coffee dries to a dark ring at its edge, pale inside.
      const float rim = 1.0f - SmoothStep(1.5f, 4.0f, -d);
      // The distance divided by the radius in texels is -1 at the middle and 0 at the edge, so
      // toEdge climbs from 0 to 1 outwards whatever the size of the patch.
      const float toEdge = SmoothStep(0.25f, 1.0f, 1.0f + d / (r * s));
      a = Coverage(d) * (0.26f + 0.08f * blob.Noise(x, y) + 0.2f * toEdge + 0.46f * rim);
      col = MixRgb(l.Color * 1.3f, l.Color * 0.65f, rim);
    }
    // The mug set down a second time: a ring only.
    const float d2 = std::fabs(blob.Dist(x, y, u, v, ou, ov, r2) * s);
    if (d2 < 2.0f) {
      const float ring = Coverage(d2 - 1.2f) * 0.75f;
      // The strongest part wins here and for the drips, and the texel is painted once at the end.
      // Painting each part separately would darken the places where the ring crosses the stain.
      if (ring > a) a = ring, col = l.Color * 0.75f;
    }
    for (const auto& dr : drips) {
      const float dd = (std::hypot(u - dr[0], v - dr[1]) - dr[2]) * s;
      if (dd < 0.5f && Coverage(dd) * 0.8f > a) a = Coverage(dd) * 0.8f, col = l.Color * 0.85f;
    }
    c.Over(x, y, col * Shade(x, y, p.Seed, 0.08f), a * env);
  });
}

// A splash: a body, arms thrown out from it and droplets at their ends.
struct Splash {
  struct Arm {
    float Dx, Dy, Len, Width, Drop;
  };
  std::vector<Arm> Arms;
  float Body;
  Splash(Rng& rng, float body, int arms) : Body(body) {
    for (int i = 0; i < arms; ++i) {
      const float a = rng.Range(0, 2 * Pi);
      Arms.push_back({std::cos(a), std::sin(a), rng.Range(0.4f, 0.72f), rng.Range(0.1f, 0.2f), rng.Range(0.05f, 0.1f)});
    }
  }
  // Signed distance in local units, around a warped body distance.
  float Dist(float bodyDist, float u, float v) const {
    float d = bodyDist;
    for (const Arm& a : Arms) {
      // Finds the nearest point on the arm's axis; the clamp rounds off both ends. The arms use
      // the unwarped u and v, so they run straight while the body wobbles.
      const float t = std::clamp(u * a.Dx + v * a.Dy, 0.0f, a.Len);
      const float ex = u - a.Dx * t, ey = v - a.Dy * t;
      // An arm narrows to 30 percent of its width at the tip.
      const float taper = a.Width * (1.0f - 0.7f * t / a.Len);
      d = std::min(d, std::sqrt(ex * ex + ey * ey) - taper);
      // The droplet sits beyond the tip. With Len 0.6, Width 0.1 and Drop 0.1 the arm ends at 0.63
      // and the droplet covers 0.68 to 0.88, leaving a small gap. A wide arm with a small droplet
      // runs into it instead.
      const float du = u - a.Dx * (a.Len + a.Drop * 1.8f), dv = v - a.Dy * (a.Len + a.Drop * 1.8f);
      d = std::min(d, std::sqrt(du * du + dv * dv) - a.Drop);
    }
    return d;
  }
};

void Mud(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.38f, 2, 3.0f);
  Rng rng(p.Seed);
  const Splash splash(rng, Radius(l, 0.7f), rng.Int(4, 7));
  // Crust plates grow with the patch but stay at least 6 texels wide, so a small splash does not
  // break up into noise.
  const float s = p.Scale(), crack = std::max(6.0f, s * 0.32f);
  const NoiseGrid bend(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, crack * 0.6f, crack * 0.6f, p.Seed + 4);
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    const float body = blob.Dist(x, y, u, v, 0, 0, splash.Body);
    const float d = splash.Dist(body, u, v) * s;
    if (d >= 0.5f) return;
    // Dried: thick in the middle, where the crust splits into plates along wandering
    // cracks; thin and darker at the splashes' edges where it soaked in.
    const float thick = SmoothStep(0.0f, 0.4f, -body);
    const float wob = (bend.At(static_cast<float>(x - p.X0), static_cast<float>(y - p.Y0)) - 0.5f) * 0.8f;
    const CellSample cell = Cells(x / crack + wob, y / crack - wob, p.Seed + 3);
    Rgb col = l.Color * ((0.86f + 0.2f * thick + 0.12f * (1.0f - cell.F1)) * Shade(x, y, p.Seed, 0.14f));
    if (thick > 0.45f && cell.Border * crack < 0.75f) col = l.Color * 0.5f;
    // Set last on purpose: the dark soaked edge replaces a crack colour, so the outline stays
    // unbroken.
    if (d > -1.5f) col = l.Color * 0.72f;
    c.Over(x, y, col, Coverage(d) * (0.86f + 0.1f * thick) * env);
  });
}

void Grease(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.22f, 3, 1.0f);
  Rng rng(p.Seed);
  // The upper limit must not exceed the four rows of b, as the loops below use blots as their
  // bound without a check.
  const int blots = rng.Int(2, 4);
  float b[4][3];
  for (int i = 0; i < blots; ++i)
    b[i][0] = rng.Range(-0.28f, 0.28f), b[i][1] = rng.Range(-0.28f, 0.28f),
    b[i][2] = Radius(l, rng.Range(0.42f, 0.62f));
  const float s = p.Scale();
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    float d = 1e9f;
    // Taking the smallest distance joins the blots into one shape. They share one warp, so the
    // noise bends them together.
    for (int i = 0; i < blots; ++i) d = std::min(d, blob.Dist(x, y, u, v, b[i][0], b[i][1], b[i][2]));
    d *= s;
    if (d >= 1.0f) return;
    // Translucent and darker where it pooled, a soaked rim, and a soft oily gloss up and
    // to the left of each blot where the light catches it.
    const float rim = 1.0f - SmoothStep(0.5f, 3.5f, -d);
    float gloss = 0, wu = u, wv = v;
    // The highlight is measured from the warped position, as Dist does for the outline; with plain
    // u and v it would drift off bulging blots.
    blob.Warped(x, y, wu, wv);
    for (int i = 0; i < blots; ++i) {
      const float gu = wu - b[i][0] + b[i][2] * 0.3f, gv = wv - b[i][1] + b[i][2] * 0.3f;
      gloss = std::max(gloss, 1.0f - SmoothStep(b[i][2] * 0.08f, b[i][2] * 0.42f, std::sqrt(gu * gu + gv * gv)));
    }
    gloss *= 0.75f + 0.25f * blob.Noise(x, y);
    const float pool = SmoothStep(0.0f, 0.3f * s, -d);
    const Rgb col = MixRgb(MixRgb(l.Color * (1.0f - 0.2f * pool), l.Color * 0.62f, rim),
                           MixRgb(l.Color, Rgb{0.97f, 0.95f, 0.88f}, 0.7f), gloss * 0.9f);
    // This edge is softer than elsewhere: alpha rises from 0 at one texel outside to full strength
    // one texel inside, which is why the early return stands at 1.
    c.Over(x, y, col, Clamp01(0.5f - d * 0.5f) * (0.4f + 0.12f * pool + 0.28f * rim + 0.22f * gloss) * env);
  });
}

// Pet, sweat and beer: liquids that soaked in and dried with tide lines.
void Soak(Canvas& c, const Layer& l, const Patch& p, float radius, float fill, float rim, float tide, Rgb rimColor,
          bool diffuse, int drops) {
  const Blob blob(p, 0.26f, 4, 1.0f);
  Rng rng(p.Seed);
  const float r = Radius(l, radius), s = p.Scale();
  std::vector<std::array<float, 3>> dots;
  for (int i = 0; i < drops; ++i) {
    const float a = rng.Range(0, 2 * Pi), dist = r * rng.Range(1.05f, 1.3f);
    dots.push_back({std::cos(a) * dist, std::sin(a) * dist, rng.Range(0.03f, 0.06f)});
  }
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    const float dn = blob.Dist(x, y, u, v, 0, 0, r), d = dn * s;
    float a = 0;
    Rgb col = l.Color;
    if (d < 2.0f) {
      const float inner = Clamp01(-dn / r);
      const float body =
          diffuse ? Coverage(d * 0.35f) * (0.35f + 0.5f * SmoothStep(0.0f, 0.6f, inner)) : Coverage(d) * fill;
      const float edge = Coverage(d) * (1.0f - SmoothStep(1.0f, 3.0f, -d)) * rim;
      // The tide line runs 22 percent of the radius inside the edge and is 1.2 texels thick to
      // each side. It uses the warped distance, so it repeats the outline's shape.
      const float line = std::fabs(dn + r * 0.22f) * s < 1.2f ? tide : 0.0f;
      a = std::max({body, edge, line * Coverage(d)});
      col = edge >= body ? rimColor : MixRgb(l.Color, l.Color * 0.85f, inner);
      if (line > 0 && line >= body) col = rimColor;
    }
    for (const auto& dt : dots) {
      const float dd = (std::hypot(u - dt[0], v - dt[1]) - dt[2]) * s;
      // The test uses fill, but the drop is painted with at least 0.6, so drops of a pale liquid
      // still show. Beer has a fill of 0.36 and gets drops at 0.6.
      if (dd < 0.5f && Coverage(dd) * fill > a) a = Coverage(dd) * std::max(fill, 0.6f), col = l.Color;
    }
    c.Over(x, y, col * Shade(x, y, p.Seed, 0.06f), a * env);
  });
}

void Makeup(Canvas& c, const Layer& l, const Patch& p) {
  Rng rng(p.Seed);
  const NoiseGrid powder(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, 2.0f, 2.0f, p.Seed + 1);
  struct Smear {
    float Ax, Ay, Bx, By, Half;
    Rgb Color;
  };
  std::vector<Smear> smears;
  const int n = rng.Int(2, 3);
  for (int i = 0; i < n; ++i) {
    // A broad swipe of foundation, then narrower lipstick or blusher strokes.
    const float a = rng.Range(-0.6f, 0.6f) + (i % 2) * 1.2f, len = Radius(l, rng.Range(0.45f, 0.6f));
    const float cu = rng.Range(-0.15f, 0.15f), cv = rng.Range(-0.15f, 0.15f);
    const Rgb tone = i == 0 ? l.Color : MixRgb(l.Color, Rgb{0.72f, 0.18f, 0.28f}, rng.Range(0.3f, 0.7f));
    smears.push_back({cu - std::cos(a) * len, cv - std::sin(a) * len, cu + std::cos(a) * len, cv + std::sin(a) * len,
                      i == 0 ? rng.Range(0.3f, 0.4f) : rng.Range(0.13f, 0.2f), tone});
  }
  const float s = p.Scale();
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    // Smears are painted in list order, so the lipstick strokes lie on top of the broad first
    // swipe. Unlike the coffee parts, they do blend where they cross.
    for (const Smear& m : smears) {
      const float dx = m.Bx - m.Ax, dy = m.By - m.Ay, len2 = dx * dx + dy * dy;
      const float t = std::clamp(((u - m.Ax) * dx + (v - m.Ay) * dy) / len2, 0.0f, 1.0f);
      const float ex = u - m.Ax - dx * t, ey = v - m.Ay - dy * t;
      const float across = (ex * -dy + ey * dx) / std::sqrt(len2);  // signed, for the streaks
      // The stroke is widest halfway along and narrows to 55 percent at both ends.
      const float half = m.Half * (0.55f + 0.45f * std::sin(t * Pi));
      const float d = (std::sqrt(ex * ex + ey * ey) - half) * s;
      // Streaked along the stroke, powdery at the edge.
      const float streak = 0.82f + 0.18f * Hash01(static_cast<uint32_t>((across + 2) * s * 0.8f), 0, p.Seed);
      const float edge = Clamp01((-d + (powder.At(x - p.X0, y - p.Y0) - 0.5f) * 3.0f) / 2.5f);
      if (edge > 0) c.Over(x, y, m.Color * (0.9f + 0.15f * streak), edge * 0.85f * streak * env);
    }
  });
}

void Footprint(Canvas& c, const Layer& l, const Patch& p) {
  Rng rng(p.Seed);
  const NoiseGrid wear(p.X1 - p.X0 + 1, p.Y1 - p.Y0 + 1, std::max(3.0f, p.Scale() * 0.3f),
                       std::max(3.0f, p.Scale() * 0.3f), p.Seed + 1);
  const float turn = rng.Range(-0.18f, 0.18f), ct = std::cos(turn), st = std::sin(turn);
  // Odd patches are flipped sideways, so consecutive patches in the list alternate between left
  // and right shoes.
  const float mirror = p.Index % 2 ? -1.0f : 1.0f;
  const float s = p.Scale(), k = Radius(l, 0.95f);
  EachInPatch(l, p, [&](int x, int y, float u0, float v0, float env) {
    // The turn comes first, then the flip, so a mirrored print also leans the other way. Dividing
    // by k shrinks the sole when the amount is low.
    const float u = (u0 * ct - v0 * st) * mirror / k, v = (u0 * st + v0 * ct) / k;
    // A shoe sole: the ball of the foot and the heel, its tread in bars and chevrons.
    const float fu = (u + 0.08f * v) / 0.62f, fv = (v + 0.3f) / 0.55f;
    const float fore = std::sqrt(std::sqrt(fu * fu * fu * fu + fv * fv * fv * fv)) - 1.0f;
    const float hu = u / 0.48f, hv = (v - 0.62f) / 0.3f;
    const float heel = std::sqrt(std::sqrt(hu * hu * hu * hu + hv * hv * hv * hv)) - 1.0f;
    // Both shapes are measured in shares of their own half size. Multiplying by the shorter one,
    // 0.55 for the ball and 0.3 for the heel, brings them back to rough local units, so the rim is
    // about equally wide on both.
    const float d = std::min(fore * 0.55f, heel * 0.3f) * s;
    if (d >= 0.5f) return;
    // Whichever part is nearer picks the tread pattern. Adding 10 keeps the argument of fmod
    // positive, since fmod keeps the sign of its input: the toe at v = -0.85 gives 4.05. Without
    // it, texels in the front half would all count as tread.
    const bool tread = fore < heel ? std::fmod(v * 7.0f + 10.0f, 1.0f) < 0.55f
                                   : std::fmod((v + std::fabs(u) * 0.6f) * 6.0f + 10.0f, 1.0f) < 0.5f;
    const float print = 0.45f + 0.55f * SmoothStep(0.3f, 0.6f, wear.At(x - p.X0, y - p.Y0));
    const bool rim = d > -1.6f;
    c.Over(x, y, l.Color * ((tread || rim ? 0.9f : 1.15f) * Shade(x, y, p.Seed, 0.16f)),
           Coverage(d) *
               (rim     ? 0.92f
                : tread ? 0.88f * print
                        : 0.3f * print) *
               env);
  });
}

void FishGuts(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.42f, 5, 2.5f);
  Rng rng(p.Seed);
  const Splash splash(rng, Radius(l, 0.55f), rng.Int(2, 4));
  float scales[6][3];
  for (auto& sc : scales)
    sc[0] = rng.Range(-0.7f, 0.7f), sc[1] = rng.Range(-0.7f, 0.7f), sc[2] = rng.Range(0.05f, 0.08f);
  const float s = p.Scale();
  const Rgb flesh{0.66f, 0.34f, 0.32f}, silver{0.82f, 0.84f, 0.8f};
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    const float body = blob.Dist(x, y, u, v, 0, 0, splash.Body);
    const float d = splash.Dist(body, u, v) * s;
    const float n = blob.Noise(x, y);
    if (d < 0.5f) {
      Rgb col = MixRgb(l.Color, flesh, SmoothStep(0.35f, 0.7f, n)) * (0.8f + 0.3f * SmoothStep(0.0f, 0.3f, -body));
      // Picks a thin band around the middle value of the noise, which draws wandering bright lines
      // like contours on a map.
      if (std::fabs(n - 0.5f) < 0.025f) col = col * 1.5f + Rgb{0.1f, 0.1f, 0.1f};  // wet highlight
      c.Over(x, y, col * Shade(x, y, p.Seed, 0.1f), Coverage(d) * 0.94f * env);
    } else if (d < 5.0f) {
      c.Over(x, y, l.Color * 0.9f, 0.3f * (1.0f - d / 5.0f) * env);  // slime halo
    }
    for (const auto& sc : scales) {
      // Stretching u by 1.6 makes each scale wider than it is high. Scales are placed without
      // regard to the body, so some lie beside it.
      const float du = (u - sc[0]) / 1.6f, dv = v - sc[1];
      const float dd = (std::sqrt(du * du + dv * dv) - sc[2]) * s;
      if (dd < 0.5f) c.Over(x, y, silver * (1.0f + 0.2f * dv / sc[2]), Coverage(dd) * 0.9f * env);
    }
  });
}

void Glue(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.1f, 6, 0.5f);
  Rng rng(p.Seed);
  const int n = rng.Int(2, 4);
  std::vector<std::array<float, 3>> drops;
  for (int i = 0; i < n; ++i)
    drops.push_back({rng.Range(-0.45f, 0.45f), rng.Range(-0.4f, 0.4f), Radius(l, rng.Range(0.22f, 0.4f))});
  const float s = p.Scale();
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    float a = 0;
    Rgb col = l.Color;
    for (const auto& dr : drops) {
      const float d = blob.Dist(x, y, u, v, dr[0], dr[1], dr[2]) * s;
      if (d >= 0.5f) continue;
      // Glossy drop: dirty rim, clear body, a bright highlight up and to the left.
      const float hu = u - dr[0] + dr[2] * 0.35f, hv = v - dr[1] + dr[2] * 0.35f;
      const float gloss = 1.0f - SmoothStep(dr[2] * 0.12f, dr[2] * 0.3f, std::sqrt(hu * hu + hv * hv));
      const float rim = 1.0f - SmoothStep(0.5f, 2.0f, -d);
      const float da = Coverage(d) * (0.6f + 0.25f * rim + 0.15f * gloss);
      // Of overlapping drops only the one with the strongest alpha shows, which keeps the glue
      // from growing denser where they meet.
      if (da > a) a = da, col = MixRgb(MixRgb(l.Color, l.Color * 0.7f, rim), Rgb{1, 1, 0.97f}, gloss);
    }
    // Strings pulled between the drops.
    for (int i = 0; i + 1 < n; ++i) {
      const float ax = drops[i][0], ay = drops[i][1], dx = drops[i + 1][0] - ax, dy = drops[i + 1][1] - ay;
      const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      // The string hangs 0.08 low in the middle and not at all at its ends, so it still meets both
      // drop centres.
      const float sag = 0.08f * std::sin(t * Pi);
      const float dd = std::hypot(u - ax - dx * t, v - ay - dy * t - sag) * s - 0.6f;
      if (Coverage(dd) * 0.65f > a) a = Coverage(dd) * 0.65f, col = l.Color * 0.95f;
    }
    c.Over(x, y, col, a * env);
  });
}

// The plain shape used for a kind that is not in the table, so a misspelt kind still shows up on
// the rug.
void Blotch(Canvas& c, const Layer& l, const Patch& p) {
  const Blob blob(p, 0.32f, 7);
  const float s = p.Scale(), r = Radius(l, 0.7f);
  EachInPatch(l, p, [&](int x, int y, float u, float v, float env) {
    const float d = blob.Dist(x, y, u, v, 0, 0, r) * s;
    if (d < 0.5f) {
      const float rim = 1.0f - SmoothStep(1.0f, 4.0f, -d);
      c.Over(x, y, l.Color * (1.0f - 0.35f * rim), Coverage(d) * (0.75f + 0.2f * rim) * env);
    }
  });
}

// ---------------------------------------------------------------- DirtPicture
using FilmFn = void (*)(Canvas&, const Layer&);
using SplashFn = std::function<void(Canvas&, const Layer&, const Patch&)>;

// Exactly one of Film and Splash is set in each entry. DirtPicture tests Splash and otherwise
// calls Film without a check, so an entry with neither would call a null pointer.
struct Kind {
  const char* Name;
  FilmFn Film;
  SplashFn Splash;
};

// The table is built on the first call and then shared; C++ makes this first set-up of a local
// static happen once even with several threads. A new kind needs only a line here to be known to
// both IsDirtKind and DirtPicture.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"dust", Dust, nullptr},
      {"grime", Grime, nullptr},
      {"odour", Odour, nullptr},
      {"mildew", Mildew, nullptr},
      {"crumbs", Crumbs, nullptr},
      {"needles", Needles, nullptr},
      {"dullness", Dullness, nullptr},
      {"flour", Flour, nullptr},
      {"coffee", nullptr, Coffee},
      {"mud", nullptr, Mud},
      {"grease", nullptr, Grease},
      {"makeup", nullptr, Makeup},
      {"footprints", nullptr, Footprint},
      {"fishguts", nullptr, FishGuts},
      {"glue", nullptr, Glue},
      {"pet", nullptr,
       [](Canvas& c, const Layer& l, const Patch& p) {
         Soak(c, l, p, 0.74f, 0.62f, 0.88f, 0.8f, l.Color * 0.72f, false, 2);
       }},
      {"sweat", nullptr,
       [](Canvas& c, const Layer& l, const Patch& p) {
         Soak(c, l, p, 0.8f, 0.5f, 0.5f, 0.0f, MixRgb(l.Color, Rgb{0.97f, 0.96f, 0.9f}, 0.55f), true, 0);
       }},
      {"beer", nullptr,
       [](Canvas& c, const Layer& l, const Patch& p) {
         Soak(c, l, p, 0.78f, 0.36f, 0.78f, 0.5f, l.Color * 0.7f, false, 7);
       }},
  };
  return kinds;
}

}  // namespace

// Compares the whole name, with upper and lower case kept apart, against the same table that
// DirtPicture draws from.
bool IsDirtKind(const std::string& kind) {
  const auto& kinds = Kinds();
  return std::any_of(kinds.begin(), kinds.end(), [&](const Kind& k) { return kind == k.Name; });
}

std::shared_ptr<rw::PaintImage> DirtPicture(const RugLook& look, const RugDirtLayer& layer, int width, int height,
                                            uint32_t seed) {
  RW_ASSERT(width > 0 && height > 0, "DirtPicture needs a picture size above zero");
  Layer l;
  l.W = width, l.H = height;
  const int fringe = FringeRows(look, height);
  l.Top = fringe, l.Bottom = height - fringe;
  l.Color = ToRgb(layer.Color);
  l.Amount = Clamp01(layer.Amount);
  // Layer and kind names go into the seed, so two layers of one rug do not put their dirt in the
  // same places. Renaming a layer therefore moves its dirt.
  l.Seed = Hash(seed, NameSeed(layer.Layer + "/" + layer.Kind), 3);
  Canvas canvas(width, height);
  if (l.Amount <= 0) return canvas.ToImage(l.Color);
  if (!layer.Over.empty()) {
    const auto it = look.Stains.find(layer.Over);
    // A named list without patches ends in an untouched canvas rather than dirt over the whole
    // rug. The later code relies on this exit: PatchesFor uses the found list unchecked, and
    // ScatterPoint picks from a list that must not be empty.
    if (it == look.Stains.end() || it->second.empty()) {
      rw::Log::Warning("content: dirt layer {} is drawn over stain list '{}', which has no patch; it stays clean",
                       layer.Layer, layer.Over);
      return canvas.ToImage(l.Color);
    }
    l.Over = true;
  }
  const auto& kinds = Kinds();
  auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return layer.Kind == k.Name; });
  SplashFn fallback;
  if (kind == kinds.end()) {
    rw::Log::Warning("content: unknown dirt kind '{}' on layer {}; drawing plain blotches", layer.Kind, layer.Layer);
    fallback = Blotch;
  }
  // The end test must come first, since an unknown kind has no entry to read. It counts as a
  // splash, because its fallback is painted patch by patch.
  const bool splash = kind == kinds.end() || kind->Splash;
  // Has to run before BuildMask, which shapes a spill's mask from these patches, and after Over,
  // Top and Bottom are set.
  l.Patches = PatchesFor(look, layer, l, splash);
  if (splash) {
    const SplashFn& paint = kind == kinds.end() ? fallback : kind->Splash;
    for (const Patch& p : l.Patches) paint(canvas, l, p);
  } else {
    BuildMask(l);
    kind->Film(canvas, l);
  }
  return canvas.ToImage(l.Color);
}

}  // namespace content::art
