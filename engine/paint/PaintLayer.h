#pragma once
// One RGBA8 layer that painting changes on the CPU. It keeps, as paint lands:
// - the sum of each channel over all texels, so channel ratios are read in constant
//   time (no rescans; every write path below updates the sums by its own deltas);
// - the rectangle changed since the last flush, so only that goes to the GPU.
// Nothing here knows scene objects; PaintableTexture puts a layer on one.

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/paint/BrushMask.h"
#include "engine/paint/ITextureSink.h"
#include "engine/paint/PaintImage.h"
#include "engine/paint/PaintRect.h"

namespace rw {

class PaintLayer {
 public:
  PaintLayer() = default;
  PaintLayer(int width, int height, glm::vec4 color = glm::vec4(0));

  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool IsValid() const { return Width_ > 0 && Height_ > 0; }
  // RGBA8 bytes, rows top to bottom, Width() * 4 bytes apart.
  const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(Texels_.data()); }
  const uint8_t* Texel(int x, int y) const { return Pixels() + (static_cast<size_t>(y) * Width_ + x) * 4; }

  // Replaces every texel; the whole layer becomes dirty. An invalid image is refused
  // (false) and the layer is left as it was.
  bool Assign(const PaintImage& image);
  void Fill(glm::vec4 color);

  // Applies `mask` centred on texel (cx, cy); returns the rectangle it covered (clipped).
  PaintRect Stamp(int cx, int cy, const BrushMask& mask, BrushBlend blend, glm::vec4 color);

  // Moves rows [rowBegin, rowEnd) toward `target` by `rate` (0..1) on the channels whose
  // weight is above zero (each weighted); a texel that differs moves at least one step,
  // so fades always arrive. With `downOnly`, values below the target stay as they are.
  // Returns whether anything changed.
  bool FadeRows(int rowBegin, int rowEnd, glm::vec4 target, glm::vec4 weights, float rate, bool downOnly = false);
  // The same over the columns [colBegin, colEnd) of those rows only.
  bool FadeRect(int colBegin, int colEnd, int rowBegin, int rowEnd, glm::vec4 target, glm::vec4 weights, float rate,
                bool downOnly = false);

  // Share of each channel over the layer, 0..1 (sum of values / (255 x texels)).
  float Ratio(int channel) const;
  uint64_t ChannelSum(int channel) const { return Sums_[static_cast<size_t>(channel)]; }
  // The same by reading every texel; for tests and benchmarks.
  std::array<uint64_t, 4> Rescan() const;

  // Changes are counted per block of RowsPerBlock rows by ColumnsPerBlock columns, so a
  // fade can tell that a part it found settled has not been written since. Greatest
  // version over the rows [rowBegin, rowEnd) (of the columns [colBegin, colEnd)).
  static constexpr int RowsPerBlock = 32;
  static constexpr int ColumnsPerBlock = 64;
  uint64_t RowsVersion(int rowBegin, int rowEnd) const { return RegionVersion(0, Width_, rowBegin, rowEnd); }
  uint64_t RegionVersion(int colBegin, int colEnd, int rowBegin, int rowEnd) const;

  const PaintRect& Dirty() const { return Dirty_; }
  void MarkAllDirty() { Dirty_ = PaintRect{0, 0, Width_, Height_}; }
  // Hands the dirty rectangle to `upload` (when set) and clears it.
  void Flush(const TextureUploadFn& upload);

 private:
  int Width_ = 0, Height_ = 0;
  // Whole texels as words, so the loops may work a texel at a time; bytes are read through
  // Pixels(), which the language allows for any object.
  std::vector<uint32_t> Texels_;
  void Touch(int colBegin, int colEnd, int rowBegin, int rowEnd);
  int BlockColumns() const { return (Width_ + ColumnsPerBlock - 1) / ColumnsPerBlock; }
  std::array<uint64_t, 4> Sums_{};
  PaintRect Dirty_;
  std::vector<uint64_t> BlockVersions_;
  uint64_t Version_ = 0;
};

}  // namespace rw
