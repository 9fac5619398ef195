#pragma once
// The weights of one stamp in texels, already multiplied by the brush strength, as
// 16-bit fractions (65535 = full). Built once per brush and texel size and reused, so a
// stamp is a plain loop over the footprint. Rows and columns that would stay at zero are
// trimmed: the mask's rectangle is exactly what a stamp may change.

#include <cstdint>
#include <vector>

#include "engine/paint/PaintBrush.h"

namespace rw {

struct BrushMask {
  BrushShape Shape = BrushShape::Circle;
  float RadiusX = 0, RadiusY = 0, Hardness = 0, Strength = 0;
  int OffsetX = 0, OffsetY = 0;  // top-left relative to the centre texel
  int Width = 0, Height = 0;
  std::vector<uint16_t> Weights;

  bool Matches(BrushShape shape, float rx, float ry, float hardness, float strength) const {
    return Shape == shape && RadiusX == rx && RadiusY == ry && Hardness == hardness && Strength == strength;
  }
  static BrushMask Build(BrushShape shape, float radiusX, float radiusY, float hardness, float strength);
};

}  // namespace rw
