/*
 * Builds a brush's grid of 16-bit weights, full inside the hardness radius and falling smoothly to
 * zero at the rim. Build fills a grid around the centre cell, notes the bounds of the non-zero
 * cells and copies only that box, with its offset from the centre.
 */
#include "engine/paint/BrushMask.h"

#include <algorithm>
#include <cmath>

namespace rw {

BrushMask BrushMask::Build(BrushShape shape, float radiusX, float radiusY, float hardness, float strength) {
  BrushMask m;
  m.Shape = shape;
  m.RadiusX = radiusX;
  m.RadiusY = radiusY;
  m.Hardness = hardness;
  m.Strength = strength;
  // The minimum radius of 0.5 avoids dividing by zero and keeps the centre cell: radius 0 gives a
  // single cell.
  float rx = std::max(radiusX, 0.5f), ry = std::max(radiusY, 0.5f);
  float h = std::clamp(hardness, 0.0f, 1.0f);
  float s = std::clamp(strength, 0.0f, 1.0f);
  int ix = static_cast<int>(std::ceil(rx)), iy = static_cast<int>(std::ceil(ry));
  int w = 2 * ix + 1, hgt = 2 * iy + 1;
  std::vector<uint16_t> full(static_cast<size_t>(w) * hgt, 0);
  int minX = w, minY = hgt, maxX = -1, maxY = -1;
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x - ix) / rx, dy = (y - iy) / ry;
      float d = shape == BrushShape::Circle ? std::sqrt(dx * dx + dy * dy) : std::max(std::fabs(dx), std::fabs(dy));
      if (d >= 1.0f) continue;
      float weight = 1.0f;
      if (d > h) {
        // With hardness 1 this is not reached, since d is below 1 here, so the divisor stays above
        // zero. For d = 0.75 and h = 0.5, t is 0.5 and the weight 0.5.
        float t = (d - h) / (1.0f - h);
        weight = 1.0f - t * t * (3.0f - 2.0f * t);  // smoothstep down to the rim
      }
      auto k = static_cast<uint16_t>(std::lround(weight * s * 65535.0f));
      if (k == 0) continue;
      full[static_cast<size_t>(y) * w + x] = k;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  if (maxX < 0) return m;  // nothing to paint (strength 0)
  m.Width = maxX - minX + 1;
  m.Height = maxY - minY + 1;
  // With both radii 2 and hardness 0.5, the grid is 5 wide, the outer cells have d of at least 1,
  // and columns 1 to 3 remain: Width 3, OffsetX -1.
  m.OffsetX = minX - ix;
  m.OffsetY = minY - iy;
  m.Weights.resize(static_cast<size_t>(m.Width) * m.Height);
  for (int y = 0; y < m.Height; ++y)
    std::copy_n(&full[static_cast<size_t>(y + minY) * w + minX], m.Width, &m.Weights[static_cast<size_t>(y) * m.Width]);
  return m;
}

}  // namespace rw
