/*
 * Holds the texel loops behind painting: stamping a brush mask, fading a rectangle toward a
 * colour, and replacing the whole picture. Each of these writes changes the texels, brings the
 * channel sums in line, marks the changed area dirty and raises its block versions through Touch.
 * Ratio and RegionVersion read those records instead of the texels, and Flush hands out the dirty
 * rectangle and empties it. A new write path that leaves out one of these steps would make ratios,
 * uploads or fades go stale.
 */
#include "engine/paint/PaintLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rw {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::shared_ptr<PaintImage> PaintImage::Solid(int width, int height, glm::vec4 color) {
  auto img = std::make_shared<PaintImage>();
  img->Width = width;
  img->Height = height;
  img->Pixels.resize(static_cast<size_t>(width) * height * 4);
  uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < img->Pixels.size(); ++i) img->Pixels[i] = c[i & 3];
  return img;
}

PaintLayer::PaintLayer(int width, int height, glm::vec4 color) {
  Width_ = std::max(width, 0);
  Height_ = std::max(height, 0);
  Texels_.resize(static_cast<size_t>(Width_) * Height_);
  Fill(color);
}

bool PaintLayer::Assign(const PaintImage& image) {
  if (!image.IsValid()) return false;
  Width_ = image.Width;
  Height_ = image.Height;
  Texels_.resize(static_cast<size_t>(Width_) * Height_);
  std::memcpy(Texels_.data(), image.Pixels.data(), image.Pixels.size());
  Sums_ = Rescan();  // a new picture is the one time the layer is read whole
  MarkAllDirty();
  Touch(0, Width_, 0, Height_);
  return true;
}

void PaintLayer::Fill(glm::vec4 color) {
  uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  uint32_t word;
  std::memcpy(&word, c, 4);
  std::fill(Texels_.begin(), Texels_.end(), word);
  uint64_t n = static_cast<uint64_t>(Width_) * Height_;
  // Every texel now holds the same bytes, so each sum is a product and needs no scan: 100 texels
  // with alpha 255 sum to 25500.
  for (int ch = 0; ch < 4; ++ch) Sums_[static_cast<size_t>(ch)] = n * c[ch];
  MarkAllDirty();
  Touch(0, Width_, 0, Height_);
}

PaintRect PaintLayer::Stamp(int cx, int cy, const BrushMask& mask, BrushBlend blend, glm::vec4 color) {
  // Clips the mask to the layer. With cx = 2 and OffsetX = -5, x0 is -3 and xs is 0, so every row
  // starts at mask column 3, which is the xs - x0 added to the weight pointer below.
  int x0 = cx + mask.OffsetX, y0 = cy + mask.OffsetY;
  int xs = std::max(x0, 0), ys = std::max(y0, 0);
  int xe = std::min(x0 + mask.Width, Width_), ye = std::min(y0 + mask.Height, Height_);
  if (xs >= xe || ys >= ye) return {};
  const int n = xe - xs;
  if (blend == BrushBlend::EraseAlpha) {
    // Whole texels as 32-bit words (alpha in the top byte on little-endian machines, as
    // RGBA8 in memory is), so the loop vectorises; only the alpha byte changes.
    static_assert(std::endian::native == std::endian::little, "texel words assume RGBA8 little-endian");
    uint64_t removed = 0;
    for (int y = ys; y < ye; ++y) {
      uint32_t* px = &Texels_[static_cast<size_t>(y) * Width_ + xs];
      const uint16_t* k = &mask.Weights[static_cast<size_t>(y - y0) * mask.Width + (xs - x0)];
      uint32_t rowRemoved = 0;
      for (int i = 0; i < n; ++i) {
        uint32_t v = px[i];
        uint32_t a = v >> 24;
        // Rounded up: a touched texel with alpha left always loses at least one step.
        uint32_t d = (a * k[i] + 65535u) >> 16;
        // d is never more than a, even at full weight: (255 x 65535 + 65535) >> 16 is 255. The
        // subtraction therefore cannot borrow from the colour bytes below, and alpha stops at 0.
        px[i] = v - (d << 24);
        rowRemoved += d;
      }
      removed += rowRemoved;
    }
    Sums_[3] -= removed;
  } else {
    // Two channels per 32-bit lane pair (red and blue, then green and alpha), each lerped
    // toward the colour with an 8-bit weight; lanes never carry into each other because
    // 255 x 256 + 128 < 65536. Channel sums are gathered per lane every 256 texels, before
    // a lane's running sum could reach the next lane.
    const uint8_t cb[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const uint32_t cRB = cb[0] | (uint32_t(cb[2]) << 16), cGA = cb[1] | (uint32_t(cb[3]) << 16);
    int64_t delta[4] = {0, 0, 0, 0};
    // Splits the lane sums into signed changes per channel, since a tint can raise or lower a
    // value, and clears them for the next run.
    auto drain = [&](uint32_t& oldRB, uint32_t& newRB, uint32_t& oldGA, uint32_t& newGA) {
      delta[0] += int64_t(newRB & 0xFFFF) - int64_t(oldRB & 0xFFFF);
      delta[2] += int64_t(newRB >> 16) - int64_t(oldRB >> 16);
      delta[1] += int64_t(newGA & 0xFFFF) - int64_t(oldGA & 0xFFFF);
      delta[3] += int64_t(newGA >> 16) - int64_t(oldGA >> 16);
      oldRB = newRB = oldGA = newGA = 0;
    };
    for (int y = ys; y < ye; ++y) {
      uint32_t* px = &Texels_[static_cast<size_t>(y) * Width_ + xs];
      const uint16_t* k = &mask.Weights[static_cast<size_t>(y - y0) * mask.Width + (xs - x0)];
      int start = 0;
#if defined(__SSE2__)
      // Four texels at a time in 16-bit lanes, the same lerp as below; per-channel sums
      // of the change gathered in 32-bit lanes (a row's change fits easily).
      {
        const __m128i zero = _mm_setzero_si128();
        const __m128i c16 = _mm_setr_epi16(short(cb[0]), short(cb[1]), short(cb[2]), short(cb[3]), short(cb[0]),
                                           short(cb[1]), short(cb[2]), short(cb[3]));
        const __m128i full = _mm_set1_epi16(256), half = _mm_set1_epi16(128), one = _mm_set1_epi16(1);
        __m128i acc = zero;
        // Pairing a lane with itself puts its value in the upper half of a 32-bit lane; the
        // arithmetic shift brings it down with its sign, so -3 stays -3.
        auto widen = [](__m128i d16, bool high) {
          __m128i d = high ? _mm_unpackhi_epi16(d16, d16) : _mm_unpacklo_epi16(d16, d16);
          return _mm_srai_epi32(d, 16);  // sign-extended change of four channels
        };
        for (; start + 4 <= n; start += 4) {
          __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + start));
          __m128i kw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k + start));
          // (k + 128) >> 8 without leaving 16 bits: 0..256, one per texel.
          __m128i w = _mm_add_epi16(_mm_srli_epi16(kw, 8), _mm_and_si128(_mm_srli_epi16(kw, 7), one));
          // Repeats each weight four times, so all channels of a texel share it: wLo serves texels
          // 0 and 1, wHi texels 2 and 3.
          __m128i w2 = _mm_unpacklo_epi16(w, w);
          __m128i wLo = _mm_unpacklo_epi32(w2, w2), wHi = _mm_unpackhi_epi32(w2, w2);
          __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
          // The sum tops out at 255 x 256 + 128 = 65408, which fits 16 bits only as an unsigned
          // value; hence the logical shift, where an arithmetic one would turn large values
          // negative.
          __m128i nlo = _mm_srli_epi16(
              _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, _mm_sub_epi16(full, wLo)), _mm_mullo_epi16(c16, wLo)),
                            half),
              8);
          __m128i nhi = _mm_srli_epi16(
              _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, _mm_sub_epi16(full, wHi)), _mm_mullo_epi16(c16, wHi)),
                            half),
              8);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(px + start), _mm_packus_epi16(nlo, nhi));
          __m128i dlo = _mm_sub_epi16(nlo, lo), dhi = _mm_sub_epi16(nhi, hi);
          acc = _mm_add_epi32(acc, _mm_add_epi32(widen(dlo, false), widen(dlo, true)));
          acc = _mm_add_epi32(acc, _mm_add_epi32(widen(dhi, false), widen(dhi, true)));
        }
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
        for (int ch = 0; ch < 4; ++ch) delta[ch] += lanes[ch];
      }
#endif
      // Takes what the four-wide loop left, or the whole row without SSE2. A run of 256 texels
      // adds up to 65280 at most per lane, just under the 65536 that would spill into the next.
      for (int i0 = start; i0 < n; i0 += 256) {
        int i1 = std::min(n, i0 + 256);
        uint32_t oldRB = 0, newRB = 0, oldGA = 0, newGA = 0;
        for (int i = i0; i < i1; ++i) {
          uint32_t v = px[i];
          // Rounds the 16-bit weight to 0..256, so full weight gives keep = 0 and lands on the
          // colour itself. At w = 128, a value of 100 moves toward 200 as (12800 + 25600 + 128) >>
          // 8 = 150.
          uint32_t w = (uint32_t(k[i]) + 128u) >> 8, keep = 256u - w;
          uint32_t rb = v & 0x00FF00FFu, ga = (v >> 8) & 0x00FF00FFu;
          uint32_t nrb = ((rb * keep + cRB * w + 0x00800080u) >> 8) & 0x00FF00FFu;
          uint32_t nga = ((ga * keep + cGA * w + 0x00800080u) >> 8) & 0x00FF00FFu;
          px[i] = nrb | (nga << 8);
          oldRB += rb;
          newRB += nrb;
          oldGA += ga;
          newGA += nga;
        }
        drain(oldRB, newRB, oldGA, newGA);
      }
    }
    for (int ch = 0; ch < 4; ++ch)
      Sums_[static_cast<size_t>(ch)] =
          static_cast<uint64_t>(static_cast<int64_t>(Sums_[static_cast<size_t>(ch)]) + delta[ch]);
  }
  PaintRect r{xs, ys, n, ye - ys};
  // Covers the clipped footprint even if no texel changed value, so an upload may hold unchanged
  // texels and fades look at those blocks again.
  Dirty_.Add(r);
  Touch(xs, xe, ys, ye);
  return r;
}

bool PaintLayer::FadeRows(int rowBegin, int rowEnd, glm::vec4 target, glm::vec4 weights, float rate, bool downOnly) {
  return FadeRect(0, Width_, rowBegin, rowEnd, target, weights, rate, downOnly);
}

bool PaintLayer::FadeRect(int colBegin, int colEnd, int rowBegin, int rowEnd, glm::vec4 target, glm::vec4 weights,
                          float rate, bool downOnly) {
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, Height_);
  colBegin = std::max(colBegin, 0);
  colEnd = std::min(colEnd, Width_);
  if (rate <= 0 || rowBegin >= rowEnd || colBegin >= colEnd) return false;
  // Rates in 1/256 steps keep every product in 16 bits (255 x 256 + 255); a weighted
  // channel gets at least 1/256, and the step is rounded up, so it always arrives.
  uint8_t t[4] = {ToByte(target.r), ToByte(target.g), ToByte(target.b), ToByte(target.a)};
  uint16_t r8[4];
  bool any = false;
  for (int ch = 0; ch < 4; ++ch) {
    float w = std::clamp(weights[ch], 0.0f, 1.0f) * std::min(rate, 1.0f);
    // A weight of 0 stays 0 and leaves the channel alone, whereas a tiny one is lifted to 1: 0.001
    // x 256 rounds to 0 and would otherwise stop the fade. 0.3 becomes 77.
    r8[ch] = w > 0 ? static_cast<uint16_t>(std::clamp<long>(std::lround(w * 256.0f), 1, 256)) : 0;
    any = any || r8[ch] > 0;
  }
  if (!any) return false;
  // Each channel value maps to its faded value (the rate is the same for every texel of
  // a pass): a table of 256 per channel for the scalar path, made only when some texels
  // take it (a fade over small parts of a layer must not pay for it each time).
  const int cols = colEnd - colBegin;
#if defined(__SSE2__)
  // With SSE2 the four-wide loop ends exactly at cols when cols is a multiple of 4, so the table
  // can stay unfilled; filling it and reading it must keep to the same condition.
  const bool scalarTail = cols % 4 != 0;
#else
  const bool scalarTail = true;
#endif
  uint8_t map[4][256];
  for (int ch = 0; ch < 4 && scalarTail; ++ch)
    for (uint32_t c = 0; c < 256; ++c) {
      uint32_t tc = t[ch];
      uint32_t diff = c > tc ? c - tc : (downOnly ? 0 : tc - c);
      // Divides by 256, rounding up: a gap of 10 at r8 = 77 gives (770 + 255) >> 8 = 4, a gap of 1
      // still gives 1, and a gap or rate of 0 gives 0. As r8 is at most 256, the step never
      // exceeds the gap.
      uint32_t step = (diff * r8[ch] + 255u) >> 8;
      map[ch][c] = static_cast<uint8_t>(c > tc ? c - step : c + step);
    }
  int64_t delta[4] = {0, 0, 0, 0};
  int minY = -1, maxY = -1;
  for (int y = rowBegin; y < rowEnd; ++y) {
    uint8_t* row = reinterpret_cast<uint8_t*>(&Texels_[static_cast<size_t>(y) * Width_ + colBegin]);
    int x = 0;
    bool moved = false;
#if defined(__SSE2__)
    // Four texels at a time: per byte, step = ceil(distance x rate / 256) toward the
    // target, with saturating arithmetic; channel sums by masked sums of absolute values.
    if (r8[0] == 0 && r8[1] == 0 && r8[2] == 0) {
      // Alpha alone (the dirt fades): eight texels at a time, their alphas in 16-bit lanes,
      // the same rounded step as below; the other bytes are kept as they are.
      const __m128i zero = _mm_setzero_si128();
      const __m128i t16 = _mm_set1_epi16(short(t[3])), r16 = _mm_set1_epi16(short(r8[3]));
      const __m128i round = _mm_set1_epi16(255), ones = _mm_set1_epi16(1);
      const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
      __m128i acc = zero, movedAcc = zero;
      // Leaves up to seven texels for the loops after it: of 13 columns, 8 go here, 4 through the
      // four-wide loop and 1 through the table.
      for (; x + 8 <= cols; x += 8) {
        __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x + 16));
        __m128i a = _mm_packs_epi32(_mm_srli_epi32(v0, 24), _mm_srli_epi32(v1, 24));
        // The saturating difference is 0 for alphas at or below the target, so their step is 255
        // >> 8 = 0 and they stay put.
        __m128i down = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_subs_epu16(a, t16), r16), round), 8);
        __m128i step = down;
        __m128i na = _mm_sub_epi16(a, down);
        if (!downOnly) {
          __m128i up = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_subs_epu16(t16, a), r16), round), 8);
          na = _mm_add_epi16(na, up);
          step = _mm_or_si128(step, up);
        }
        movedAcc = _mm_or_si128(movedAcc, step);
        // Adds neighbouring 16-bit changes into 32-bit lanes. Texels may be mixed because all
        // eight values are alphas.
        acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_sub_epi16(na, a), ones));
        __m128i n0 = _mm_slli_epi32(_mm_unpacklo_epi16(na, zero), 24);
        __m128i n1 = _mm_slli_epi32(_mm_unpackhi_epi16(na, zero), 24);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x), _mm_or_si128(_mm_and_si128(v0, keep), n0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x + 16), _mm_or_si128(_mm_and_si128(v1, keep), n1));
      }
      alignas(16) int32_t lanes[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
      delta[3] += int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
      moved = _mm_movemask_epi8(_mm_cmpeq_epi16(movedAcc, zero)) != 0xFFFF;
    }
    {
      const __m128i zero = _mm_setzero_si128();
      const __m128i tv =
          _mm_setr_epi8(char(t[0]), char(t[1]), char(t[2]), char(t[3]), char(t[0]), char(t[1]), char(t[2]), char(t[3]),
                        char(t[0]), char(t[1]), char(t[2]), char(t[3]), char(t[0]), char(t[1]), char(t[2]), char(t[3]));
      const __m128i rv = _mm_setr_epi16(short(r8[0]), short(r8[1]), short(r8[2]), short(r8[3]), short(r8[0]),
                                        short(r8[1]), short(r8[2]), short(r8[3]));
      const __m128i round = _mm_set1_epi16(255);
      __m128i chMask[4];
      for (int ch = 0; ch < 4; ++ch) chMask[ch] = _mm_set1_epi32(int(0xFFu << (8 * ch)));
      __m128i oldSum[4], newSum[4];
      for (int ch = 0; ch < 4; ++ch) oldSum[ch] = newSum[ch] = zero;
      __m128i movedAcc = zero;
      // Widens the bytes to 16 bits, applies each channel's rate and packs them again. An
      // unweighted channel has rate 0, so its step comes out as 0.
      auto scale = [&](__m128i d) {
        __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rv), round), 8);
        __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rv), round), 8);
        return _mm_packus_epi16(lo, hi);
      };
      for (; x + 4 <= cols; x += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        __m128i down = scale(_mm_subs_epu8(v, tv));
        __m128i nv = _mm_subs_epu8(v, down);
        __m128i moveBits = down;
        if (!downOnly) {
          // At most one of down and up is nonzero for a byte, as saturation zeroes the other
          // difference, so both may be applied in turn.
          __m128i up = scale(_mm_subs_epu8(tv, v));
          nv = _mm_adds_epu8(nv, up);
          moveBits = _mm_or_si128(moveBits, up);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x), nv);
        movedAcc = _mm_or_si128(movedAcc, moveBits);
        for (int ch = 0; ch < 4; ++ch) {
          if (!r8[ch]) continue;
          // Masking leaves one channel's bytes, and the absolute difference from zero adds them
          // up, eight bytes per 64-bit half.
          oldSum[ch] = _mm_add_epi64(oldSum[ch], _mm_sad_epu8(_mm_and_si128(v, chMask[ch]), zero));
          newSum[ch] = _mm_add_epi64(newSum[ch], _mm_sad_epu8(_mm_and_si128(nv, chMask[ch]), zero));
        }
      }
      for (int ch = 0; ch < 4; ++ch) {
        alignas(16) uint64_t o[2], n[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), oldSum[ch]);
        _mm_store_si128(reinterpret_cast<__m128i*>(n), newSum[ch]);
        delta[ch] += static_cast<int64_t>(n[0] + n[1]) - static_cast<int64_t>(o[0] + o[1]);
      }
      moved = moved || _mm_movemask_epi8(_mm_cmpeq_epi8(movedAcc, zero)) != 0xFFFF;
    }
#endif
    for (; x < cols; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        uint8_t& c = row[4 * x + ch];
        uint8_t nc = map[ch][c];
        delta[ch] += int(nc) - int(c);
        moved = moved || nc != c;
        c = nc;
      }
    // Only rows that moved widen the range, so settled rows at either end are not marked dirty;
    // settled rows in between are.
    if (moved) {
      if (minY < 0) minY = y;
      maxY = y;
    }
  }
  for (int ch = 0; ch < 4; ++ch)
    Sums_[static_cast<size_t>(ch)] =
        static_cast<uint64_t>(static_cast<int64_t>(Sums_[static_cast<size_t>(ch)]) + delta[ch]);
  // The changed rows of the faded columns go up.
  if (maxY < 0) return false;
  Dirty_.Add(PaintRect{colBegin, minY, cols, maxY - minY + 1});
  Touch(colBegin, colEnd, minY, maxY + 1);
  return true;
}

void PaintLayer::Touch(int colBegin, int colEnd, int rowBegin, int rowEnd) {
  const int blockCols = BlockColumns();
  size_t blocks = static_cast<size_t>((Height_ + RowsPerBlock - 1) / RowsPerBlock) * static_cast<size_t>(blockCols);
  // Runs when a new size changes the number of blocks. Version_ only grows, so a version
  // remembered by a fade is not handed out again for a later write.
  if (BlockVersions_.size() != blocks) BlockVersions_.assign(blocks, Version_);
  ++Version_;
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, Height_);
  colBegin = std::max(colBegin, 0);
  colEnd = std::min(colEnd, Width_);
  if (rowBegin >= rowEnd || colBegin >= colEnd) return;
  // Any block the range overlaps gets the new version whole: rows 30 to 69 mark row blocks 0, 1
  // and 2.
  for (int b = rowBegin / RowsPerBlock; b * RowsPerBlock < rowEnd; ++b)
    for (int c = colBegin / ColumnsPerBlock; c * ColumnsPerBlock < colEnd; ++c)
      BlockVersions_[static_cast<size_t>(b) * blockCols + c] = Version_;
}

uint64_t PaintLayer::RegionVersion(int colBegin, int colEnd, int rowBegin, int rowEnd) const {
  uint64_t v = 0;
  const int blockCols = BlockColumns();
  if (BlockVersions_.empty() || blockCols == 0) return v;
  const int blockRows = static_cast<int>(BlockVersions_.size()) / blockCols;
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, Height_);
  colBegin = std::max(colBegin, 0);
  colEnd = std::min(colEnd, Width_);
  // The greatest version is enough to notice a later write in the region, because every Touch
  // hands out a number above all earlier ones. Blocks that overhang the region count too, so the
  // answer can also reflect a write just outside it.
  for (int b = rowBegin / RowsPerBlock; b * RowsPerBlock < rowEnd && b < blockRows; ++b)
    for (int c = colBegin / ColumnsPerBlock; c * ColumnsPerBlock < colEnd; ++c)
      v = std::max(v, BlockVersions_[static_cast<size_t>(b) * blockCols + c]);
  return v;
}

float PaintLayer::Ratio(int channel) const {
  // An empty layer returns here, before its texel count of 0 becomes the divisor.
  if (channel < 0 || channel > 3 || !IsValid()) return 0;
  double full = 255.0 * static_cast<double>(Width_) * Height_;
  return static_cast<float>(static_cast<double>(Sums_[static_cast<size_t>(channel)]) / full);
}

std::array<uint64_t, 4> PaintLayer::Rescan() const {
  std::array<uint64_t, 4> s{};
  for (uint32_t v : Texels_)
    for (size_t ch = 0; ch < 4; ++ch) s[ch] += (v >> (8 * ch)) & 0xFFu;
  return s;
}

void PaintLayer::Flush(const TextureUploadFn& upload) {
  if (Dirty_.Empty()) return;
  if (upload) upload(Dirty_.X, Dirty_.Y, Dirty_.Width, Dirty_.Height, Texel(Dirty_.X, Dirty_.Y), Width_ * 4);
  // Cleared even when no upload was set, so those changes do not reach a sink added later unless
  // MarkAllDirty is called first.
  Dirty_ = {};
}

}  // namespace rw
