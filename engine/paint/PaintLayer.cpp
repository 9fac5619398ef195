#include "engine/paint/PaintLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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
  return true;
}

void PaintLayer::Fill(glm::vec4 color) {
  uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  uint32_t word;
  std::memcpy(&word, c, 4);
  std::fill(Texels_.begin(), Texels_.end(), word);
  uint64_t n = static_cast<uint64_t>(Width_) * Height_;
  for (int ch = 0; ch < 4; ++ch) Sums_[static_cast<size_t>(ch)] = n * c[ch];
  MarkAllDirty();
}

PaintRect PaintLayer::Stamp(int cx, int cy, const BrushMask& mask, BrushBlend blend, glm::vec4 color) {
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
      for (int i0 = 0; i0 < n; i0 += 256) {
        int i1 = std::min(n, i0 + 256);
        uint32_t oldRB = 0, newRB = 0, oldGA = 0, newGA = 0;
        for (int i = i0; i < i1; ++i) {
          uint32_t v = px[i];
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
  Dirty_.Add(r);
  return r;
}

bool PaintLayer::FadeRows(int rowBegin, int rowEnd, glm::vec4 target, glm::vec4 weights, float rate, bool downOnly) {
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, Height_);
  if (rate <= 0 || rowBegin >= rowEnd) return false;
  uint32_t t[4] = {ToByte(target.r), ToByte(target.g), ToByte(target.b), ToByte(target.a)};
  uint32_t k[4];
  bool any = false;
  for (int ch = 0; ch < 4; ++ch) {
    float w = std::clamp(weights[ch] * rate, 0.0f, 1.0f);
    k[ch] = static_cast<uint32_t>(std::lround(w * 65536.0f));
    any = any || k[ch] > 0;
  }
  if (!any) return false;
  // The rate is the same for every texel of a pass, so each channel value maps to its
  // faded value through a table of 256: the loop is a load, a lookup and a store per
  // texel. Changed rows are tracked and uploaded full width (fades touch whole bands).
  int minY = -1, maxY = -1;
  for (int ch = 0; ch < 4; ++ch) {
    if (k[ch] == 0) continue;
    int64_t delta = 0;
    const uint32_t target8 = t[ch], rate16 = k[ch], shift = 8u * static_cast<uint32_t>(ch);
    const uint32_t keepMask = ~(0xFFu << shift);
    uint8_t map[256];
    for (uint32_t c = 0; c < 256; ++c) {
      if (downOnly && c <= target8) {
        map[c] = static_cast<uint8_t>(c);
        continue;
      }
      uint32_t diff = c > target8 ? c - target8 : target8 - c;
      uint32_t step = std::min(diff, (diff * rate16 + 65535u) >> 16);
      map[c] = static_cast<uint8_t>(c > target8 ? c - step : c + step);
    }
    for (int y = rowBegin; y < rowEnd; ++y) {
      uint32_t* px = &Texels_[static_cast<size_t>(y) * Width_];
      int32_t rowDelta = 0;
      uint32_t moved = 0;
      for (int x = 0; x < Width_; ++x) {
        uint32_t v = px[x];
        uint32_t c = (v >> shift) & 0xFFu;
        uint32_t nc = map[c];
        px[x] = (v & keepMask) | (nc << shift);
        rowDelta += static_cast<int32_t>(nc) - static_cast<int32_t>(c);
        moved |= c ^ nc;
      }
      delta += rowDelta;
      if (moved) {
        if (minY < 0 || y < minY) minY = y;
        maxY = std::max(maxY, y);
      }
    }
    Sums_[static_cast<size_t>(ch)] =
        static_cast<uint64_t>(static_cast<int64_t>(Sums_[static_cast<size_t>(ch)]) + delta);
  }
  if (maxY < 0) return false;
  Dirty_.Add(PaintRect{0, minY, Width_, maxY - minY + 1});
  return true;
}

float PaintLayer::Ratio(int channel) const {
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
  Dirty_ = {};
}

}  // namespace rw
