#include "content/art/PatternFamilies.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtNoise.h"
#include "engine/core/Log.h"

namespace content::art {
namespace {

constexpr float Pi = 3.14159265f;

float Frac(float v) { return v - std::floor(v); }

// cos(n * angle) from cos(angle) (angle in 0..pi), as the real part of (c + i s)^n by
// squaring: lobes and petals without trigonometry in the inner loop.
float CosTimes(float c, int n) {
  float rr = 1, ri = 0, br = c, bi = std::sqrt(std::max(0.0f, 1 - c * c));
  while (n) {
    if (n & 1) {
      const float t = rr * br - ri * bi;
      ri = rr * bi + ri * br, rr = t;
    }
    const float t = br * br - bi * bi;
    bi = 2 * br * bi, br = t;
    n >>= 1;
  }
  return rr;
}

// atan2 to about a third of a degree, plenty for placing motifs.
float FastAtan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float mx = std::max(ax, ay);
  if (mx <= 0) return 0;
  const float t = std::min(ax, ay) / mx, t2 = t * t;
  float a = ((-0.0464964749f * t2 + 0.15931422f) * t2 - 0.327622764f) * t2 * t + t;
  if (ay > ax) a = 1.57079637f - a;
  if (x < 0) a = 3.14159274f - a;
  return y < 0 ? -a : a;
}

// Where a point sits relative to the nearest side of a rectangle: depth in from that side
// and the position along it. Corners mitre along the diagonals.
struct SidePos {
  float Depth = 0;  // metres in from the edge
  float Along = 0;  // metres along the side
  float Side = 0;   // that side's length
};
SidePos Side(float x, float y, float w, float l) {
  const float dl = x, dr = w - x, dt = y, db = l - y;
  SidePos s;
  if (std::min(dl, dr) < std::min(dt, db)) {
    s.Depth = std::min(dl, dr);
    s.Along = y;
    s.Side = l;
  } else {
    s.Depth = std::min(dt, db);
    s.Along = x;
    s.Side = w;
  }
  return s;
}

// Repeats that fit a side exactly, so motifs meet the corners the same way on all sides.
float Period(float side, float wanted) { return side / std::max(1.0f, std::round(side / wanted)); }

// Stepped coordinates: kilim and tribal motifs are woven in steps of a few threads.
float Step(float v, float step) { return (std::floor(v / step) + 0.5f) * step; }

// ---------------------------------------------------------------- medallion and border
class Medallion : public PatternFamily {
 public:
  enum { FieldC, MotifC, BorderC, LightC, DarkC, FieldTint, InnerC, VineC };
  Medallion(const PaletteRoles& p, float w, float l, uint32_t seed) : W(w), L(l) {
    const bool lightField = Luma(p.Field) > 0.55f;
    Colors = {p.Field,
              p.Motif,
              p.Accent,
              p.Light,
              p.Dark,
              p.Field * (lightField ? 0.86f : 1.22f),
              MixRgb(p.Accent, p.Light, 0.15f),
              MixRgb(p.Light, p.Motif, 0.35f)};
    Outline = lightField ? DarkC : LightC;
    Binding = p.Dark;
    const float m = std::min(w, l);
    Band = std::clamp(0.12f * m, 0.07f, 0.22f);
    Guard = std::clamp(0.02f * m, 0.012f, 0.03f);
    Rng rng(seed);
    Lobes = rng.Int(5, 8) * 2;
    Petals = rng.Int(3, 4) * 2;
    FieldStep = std::clamp(0.07f * m, 0.05f, 0.11f);
  }
  int Slot(float x, float y) const override {
    const SidePos s = Side(x, y, W, L);
    // Outer guard: dark band with light beads.
    const float g0 = 0.012f, g1 = g0 + Guard, b1 = g1 + Band, g2 = b1 + Guard;
    if (s.Depth < g0) return BorderC;
    if (s.Depth < g1) {
      const float t = (s.Depth - g0) / Guard;
      if (t < 0.15f || t > 0.85f) return Outline;
      const float p = Period(s.Side, Guard * 1.4f);
      const float u = Frac(s.Along / p) - 0.5f, v = t - 0.5f;
      return u * u * p * p + v * v * Guard * Guard < 0.09f * Guard * Guard ? LightC : DarkC;
    }
    if (s.Depth < b1) return BorderSlot(s, (s.Depth - g1) / Band);
    if (s.Depth < g2) {
      const float t = (s.Depth - b1) / Guard;
      if (t < 0.15f || t > 0.85f) return Outline;
      // A running zigzag inside the inner guard.
      const float p = Period(s.Side, Guard * 1.6f);
      const float zig = std::fabs(Frac(s.Along / p) * 2 - 1);
      return std::fabs((t - 0.2f) / 0.6f - zig) < 0.22f ? MotifC : LightC;
    }
    return FieldSlot(x - g2, y - g2, W - 2 * g2, L - 2 * g2);
  }

 private:
  int BorderSlot(const SidePos& s, float t) const {
    // Rosettes on the border ground, joined by a vine.
    const float p = Period(s.Side, Band * 1.25f);
    const float u = (Frac(s.Along / p) - 0.5f) * p / Band;  // -0.6..0.6 in band units
    const float v = t - 0.5f;
    const float r = std::sqrt(u * u + v * v);
    if (r < 0.38f) {
      const float petal = 0.34f * (0.72f + 0.28f * std::fabs(CosTimes(r > 0 ? u / r : 1.0f, 4)));
      if (r < 0.09f) return LightC;
      if (r < 0.15f) return DarkC;
      if (r < petal) return MotifC;
      if (r < petal + 0.04f) return DarkC;
    }
    const float vine = 0.5f + 0.28f * std::sin(s.Along / p * 2 * Pi + Pi / 2);
    if (std::fabs(t - vine) < 0.035f) return VineC;
    // Leaves between rosettes.
    const float lu = std::fabs(u) - 0.5f, lv = v;
    if (lu * lu / 0.01f + lv * lv / 0.03f < 1.0f) return LightC;
    return BorderC;
  }

  int FieldSlot(float x, float y, float w, float l) const {
    const float cx = x - w / 2, cy = y - l / 2;
    const float a = 0.3f * w, b = std::min(0.3f * l, a * 1.7f);
    const float qx = std::fabs(cx) / a, qy = std::fabs(cy) / b;
    // Medallion: a lobed diamond with rings inside and a rosette at its heart. Its norm is
    // at least max(qx, qy), so the trigonometry only runs near it.
    const float rr = std::sqrt(qx * qx + qy * qy);
    const float cosA = rr > 0 ? qx / rr : 1.0f;
    // Between a diamond and an ellipse, with lobes round its edge.
    const float lobed =
        std::max(qx, qy) < 1.07f ? (0.62f * (qx + qy) + 0.38f * rr) * (1.0f - 0.06f * CosTimes(cosA, Lobes)) : 2.0f;
    if (lobed < 1.0f) {
      if (lobed > 0.94f) return Outline;
      const float rosette = 0.24f * (0.62f + 0.38f * std::fabs(CosTimes(cosA, Petals / 2)));
      if (rr < 0.06f) return DarkC;
      if (rr < rosette) return LightC;
      if (rr < rosette + 0.035f) return DarkC;
      if (lobed < 0.58f) return InnerC;
      if (lobed < 0.63f) return Outline;
      // Small light drops around the inner ring.
      const float dr = (lobed - 0.78f) / 0.07f;
      if (std::fabs(dr) >= 1) return MotifC;
      const float da = Frac(FastAtan2(cy / b, cx / a) * Lobes / (2 * Pi)) - 0.5f;
      if (da * da * 9 + dr * dr < 1) return LightC;
      return MotifC;
    }
    // Pendants on the long axis.
    const float px = std::fabs(cx) / (0.14f * a), py = (std::fabs(cy) - b * 1.1f) / (0.14f * b);
    if (std::fabs(px) + std::fabs(py) < 1.0f) return std::fabs(px) + std::fabs(py) > 0.7f ? Outline : MotifC;
    if (std::fabs(cx) < 0.012f * w && std::fabs(cy) < b * 1.1f) return MotifC;
    // Corner spandrels: quarter medallions.
    const float sx = (w / 2 - std::fabs(cx)) / (0.42f * a), sy = (l / 2 - std::fabs(cy)) / (0.42f * b);
    const float sc = sx < 1.08f && sy < 1.08f
                         ? std::sqrt(sx * sx + sy * sy) *
                               (1.0f - 0.07f * CosTimes(sx / std::max(1e-6f, std::sqrt(sx * sx + sy * sy)), 8))
                         : 2.0f;
    if (sc < 1.0f) return sc > 0.92f ? Outline : (sc < 0.5f ? MotifC : InnerC);
    // Field: a small repeating flower lattice, half-drop.
    const float row = std::floor(y / FieldStep);
    const float fx = Frac(x / FieldStep + (static_cast<int>(row) % 2 ? 0.5f : 0.0f)) - 0.5f;
    const float fy = Frac(y / FieldStep) - 0.5f;
    const float d = std::fabs(fx) + std::fabs(fy);
    if (d < 0.1f) return VineC;
    if (d < 0.2f && (std::fabs(fx) < 0.05f || std::fabs(fy) < 0.05f)) return FieldTint;
    if (std::fabs(std::fabs(fx) + std::fabs(fy) - 0.5f) < 0.025f) return FieldTint;
    return FieldC;
  }

  float W, L, Band, Guard, FieldStep;
  int Lobes, Petals, Outline;
};

// ---------------------------------------------------------------- kilim diamonds
class Kilim : public PatternFamily {
 public:
  enum { FieldC, MotifC, AccentC, LightC, DarkC };
  Kilim(const PaletteRoles& p, float w, float l, uint32_t seed) : W(w), L(l) {
    Colors = {p.Field, p.Motif, p.Accent, p.Light, p.Dark};
    Weave = WeaveKind::Flat;
    Binding = p.Dark;
    Abrash = 0.05f;
    const float m = std::min(w, l);
    Band = std::clamp(0.08f * m, 0.05f, 0.14f);
    StepM = std::clamp(0.006f * m, 0.006f, 0.014f);
    Rng rng(seed);
    const float fieldW = w - 2 * Band;
    // An odd number of diamonds across, so one sits on the rug's centre line.
    Across = std::max(1, static_cast<int>(std::round(fieldW / rng.Range(0.4f, 0.5f))));
    if (Across % 2 == 0) ++Across;
    RowH = fieldW / Across * rng.Range(1.2f, 1.5f);
    Rows = std::max(1, static_cast<int>(std::round((l - 2 * Band) / (RowH + 0.05f))));
    RowH = (l - 2 * Band) / Rows;
  }
  int Slot(float x, float y) const override {
    const SidePos s = Side(x, y, W, L);
    if (s.Depth < Band) {
      const float t = s.Depth / Band;
      if (t < 0.12f || t > 0.88f) return AccentC;
      // Running stepped triangles, two colours meeting in a sawtooth.
      const float p = Period(s.Side, Band * 0.9f);
      const float tooth = std::fabs(Frac(Step(s.Along, StepM) / p) * 2 - 1);
      const float tt = (Step(s.Depth, StepM) / Band - 0.12f) / 0.76f;
      return tt < tooth ? DarkC : LightC;
    }
    const float fx = x - Band, fy = y - Band;
    const float fieldW = W - 2 * Band;
    const int row = std::clamp(static_cast<int>(fy / RowH), 0, Rows - 1);
    const float ly = fy - row * RowH;
    // Thin separating bands of small triangles between the diamond rows.
    const float sep = std::min(0.045f, RowH * 0.12f);
    if (ly < sep || ly > RowH - sep) {
      const float e = ly < sep ? ly : RowH - ly;
      const float p = sep * 1.2f;
      const float tooth = std::fabs(Frac(Step(fx, StepM) / p) * 2 - 1);
      return Step(e, StepM) / sep < tooth ? DarkC : FieldC;
    }
    const float cellW = fieldW / Across;
    const float cx = Step(fx - (std::floor(fx / cellW) + 0.5f) * cellW, StepM);
    const float cy = Step(ly - RowH / 2, StepM);
    const float hw = cellW * 0.46f, hh = (RowH - 2 * sep) * 0.46f;
    const float v = std::fabs(cx) / hw + std::fabs(cy) / hh;
    const bool odd = row % 2 == 1;
    const int outer = odd ? AccentC : MotifC, inner = odd ? MotifC : AccentC;
    if (v < 1.0f) {
      if (v > 0.86f) return DarkC;
      if (v > 0.62f) return outer;
      if (v > 0.52f) return DarkC;
      if (v > 0.3f) return inner;
      if (v > 0.2f) return LightC;
      return DarkC;
    }
    // Half diamonds in the gaps, small crosses in the field.
    const float gx = std::fabs(Frac(fx / cellW) - 0.5f) * 2;  // 1 at the cell sides
    const float gy = std::fabs(cy) / hh;
    if ((1 - gx) * cellW / hw * 0.5f + gy < 0.45f) return LightC;
    return FieldC;
  }

 private:
  float W, L, Band, StepM, RowH;
  int Across = 1, Rows = 1;
};

// ---------------------------------------------------------------- stripes
class Stripes : public PatternFamily {
 public:
  Stripes(const PaletteRoles& p, float w, float l, uint32_t seed) : L(l) {
    Colors = {p.Field, p.Motif, p.Accent, p.Light, p.Dark};
    Weave = WeaveKind::Twill;
    Binding = p.Field * 0.8f;
    Abrash = 0.02f;
    // A stripe sequence for half the length, mirrored about the middle like a woven blanket.
    Rng rng(seed);
    float y = 0;
    const float half = l / 2;
    int last = -1;
    while (y < half) {
      Band b;
      const float r = rng.Uniform();
      b.Width = r < 0.35f ? rng.Range(0.008f, 0.016f) : r < 0.7f ? rng.Range(0.025f, 0.05f) : rng.Range(0.08f, 0.16f);
      do b.Color = rng.Int(0, static_cast<int>(Colors.size()) - 1);
      while (b.Color == last);
      if (b.Width > 0.07f && rng.Uniform() < 0.6f) b.Color = 0;  // wide bands carry the ground colour
      if (b.Color == last) b.Color = (b.Color + 1) % static_cast<int>(Colors.size());
      last = b.Color;
      b.Dots = b.Width > 0.03f && rng.Uniform() < 0.45f;
      do b.DotColor = rng.Int(0, static_cast<int>(Colors.size()) - 1);
      while (b.DotColor == b.Color);
      b.Start = y;
      Bands.push_back(b);
      y += b.Width;
    }
  }
  int Slot(float x, float y) const override {
    const float m = y < L / 2 ? y : L - y;  // mirrored
    // Binary search the band.
    size_t lo = 0, hi = Bands.size();
    while (hi - lo > 1) {
      const size_t mid = (lo + hi) / 2;
      (Bands[mid].Start <= m ? lo : hi) = mid;
    }
    const Band& b = Bands[lo];
    if (b.Dots) {
      // Small woven diamonds along a patterned band.
      const float t = (m - b.Start) / b.Width - 0.5f;
      const float p = b.Width * 1.3f;
      const float u = Frac(x / p) - 0.5f;
      if (std::fabs(u) * p / b.Width + std::fabs(t) < 0.32f) return b.DotColor;
    }
    return b.Color;
  }

 private:
  struct Band {
    float Start = 0, Width = 0;
    int Color = 0, DotColor = 1;
    bool Dots = false;
  };
  float L;
  std::vector<Band> Bands;
};

// ---------------------------------------------------------------- tribal guls
class Tribal : public PatternFamily {
 public:
  enum { FieldC, MotifC, AccentC, LightC, DarkC };
  Tribal(const PaletteRoles& p, float w, float l, uint32_t seed) : W(w), L(l) {
    Colors = {p.Field, p.Motif, p.Accent, p.Light, p.Dark};
    Binding = p.Dark;
    const float m = std::min(w, l);
    Band = std::clamp(0.1f * m, 0.06f, 0.18f);
    StepM = std::clamp(0.005f * m, 0.005f, 0.012f);
    Rng rng(seed);
    const float fw = w - 2 * Band, fl = l - 2 * Band;
    Cols = std::max(2, static_cast<int>(std::round(fw / rng.Range(0.3f, 0.4f))));
    CellW = fw / Cols;
    Rows = std::max(2, static_cast<int>(std::round(fl / (CellW * 0.85f))));
    CellH = fl / Rows;
  }
  int Slot(float x, float y) const override {
    const SidePos s = Side(x, y, W, L);
    if (s.Depth < Band) {
      const float t = s.Depth / Band;
      // Barber-pole guards either side of the main band.
      if (t < 0.18f || t > 0.82f) {
        if (t < 0.04f || t > 0.96f) return DarkC;
        return static_cast<int>(std::floor((s.Along + s.Depth) / (Band * 0.12f))) % 2 ? LightC : MotifC;
      }
      // Stepped crosses on a dark ground.
      const float p = Period(s.Side, Band * 0.8f);
      const float u = std::fabs(Step(Frac(s.Along / p) * p - p / 2, StepM)) / (Band * 0.64f);
      const float v = std::fabs(Step((t - 0.5f) * Band, StepM)) / (Band * 0.64f);
      if ((u < 0.12f && v < 0.42f) || (v < 0.12f && u < 0.42f)) return LightC;
      if (u + v < 0.62f) return AccentC;
      return DarkC;
    }
    const float fx = x - Band, fy = y - Band;
    const int col = std::clamp(static_cast<int>(fx / CellW), 0, Cols - 1);
    const int row = std::clamp(static_cast<int>(fy / CellH), 0, Rows - 1);
    const float dx = Step(fx - (col + 0.5f) * CellW, StepM), dy = Step(fy - (row + 0.5f) * CellH, StepM);
    const float gx = std::fabs(dx) / (CellW * 0.42f), gy = std::fabs(dy) / (CellH * 0.4f);
    const float oct = std::max({gx, gy, (gx + gy) * 0.72f});
    if (oct < 1.0f) {
      if (oct > 0.9f) return DarkC;
      if (oct < 0.22f) return (gx < 0.07f || gy < 0.07f) ? DarkC : LightC;
      if (oct < 0.3f) return DarkC;
      // Quartered gul: the quarters alternate colour, and the rows swap them.
      const bool q = (dx > 0) != (dy > 0);
      if (oct > 0.8f && oct < 0.86f) return LightC;
      // Little hooked leaves in each quarter.
      const float lx = gx - 0.45f, ly = gy - 0.45f;
      if (std::fabs(lx) + std::fabs(ly) < 0.14f) return DarkC;
      return (q != (row % 2 == 1)) ? AccentC : LightC;
    }
    // Minor guls on the cell corners: stepped diamonds with a light heart.
    const float ex = std::fabs(Step(fx - std::round(fx / CellW) * CellW, StepM)) / (CellW * 0.14f);
    const float ey = std::fabs(Step(fy - std::round(fy / CellH) * CellH, StepM)) / (CellH * 0.14f);
    if (ex + ey < 1.0f) return ex + ey < 0.4f ? LightC : MotifC;
    // Connecting lines through the gul rows.
    if (std::fabs(dy) < StepM * 0.9f && gx < 1.4f) return DarkC;
    return FieldC;
  }

 private:
  float W, L, Band, StepM, CellW = 1, CellH = 1;
  int Cols = 2, Rows = 2;
};

// ---------------------------------------------------------------- shag
// Long pile: no crisp motifs, just a loose, soft-edged patchwork of two tones that the
// tufts blur; the tuft texture itself is the weaver's.
class Shag : public PatternFamily {
 public:
  Shag(const PaletteRoles& p, float w, float l, uint32_t seed)
      : Zones(static_cast<int>(w * 40) + 2, static_cast<int>(l * 40) + 2, 10.0f, 10.0f, seed) {
    Colors = {p.Field, MixRgb(p.Field, p.Motif, 0.4f), p.Accent, p.Light};
    Weave = WeaveKind::Shag;
    Bound = false;
    Abrash = 0.0f;
    Binding = p.Field * 0.7f;
  }
  int Slot(float x, float y) const override {
    // Broad soft bands drifting diagonally across the rug.
    const float n = Zones.At(x * 40, y * 40);
    const float wave = std::sin((x * 0.8f + y) * 5.0f + n * 4.0f);
    return wave > 0.55f ? 1 : 0;
  }

 private:
  NoiseGrid Zones;
};

}  // namespace

PaletteRoles RolesOf(const RugLook& look) {
  std::vector<Rgb> p;
  for (const RugColor& c : look.Palette) p.push_back(ToRgb(c));
  if (p.empty()) p = {{0.62f, 0.22f, 0.16f}, {0.86f, 0.72f, 0.45f}};
  if (p.size() == 1) p.push_back(MixRgb(p[0], {0.95f, 0.9f, 0.8f}, 0.6f));
  PaletteRoles r;
  r.Field = p[0];
  r.Motif = p[1];
  r.Accent = p.size() > 2 ? p[2] : MixRgb(p[0], p[1], 0.5f) * 0.75f;
  auto lightest = *std::max_element(p.begin(), p.end(), [](Rgb a, Rgb b) { return Luma(a) < Luma(b); });
  auto darkest = *std::min_element(p.begin(), p.end(), [](Rgb a, Rgb b) { return Luma(a) < Luma(b); });
  r.Light = p.size() > 3 ? p[3] : MixRgb(lightest, {0.96f, 0.92f, 0.82f}, 0.45f);
  r.Dark = p.size() > 4 ? p[4] : darkest * 0.5f;
  return r;
}

std::unique_ptr<PatternFamily> MakeFamily(const RugLook& look, float bodyWidth, float bodyLength, uint32_t seed) {
  const PaletteRoles roles = RolesOf(look);
  const std::string& f = look.Pattern;
  if (f == "kilim") return std::make_unique<Kilim>(roles, bodyWidth, bodyLength, seed);
  if (f == "stripes") return std::make_unique<Stripes>(roles, bodyWidth, bodyLength, seed);
  if (f == "tribal") return std::make_unique<Tribal>(roles, bodyWidth, bodyLength, seed);
  if (f == "shag") return std::make_unique<Shag>(roles, bodyWidth, bodyLength, seed);
  if (f != "medallion") rw::Log::Warning("content: unknown rug pattern family '{}'; weaving a medallion instead", f);
  return std::make_unique<Medallion>(roles, bodyWidth, bodyLength, seed);
}

}  // namespace content::art
