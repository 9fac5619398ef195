#include "engine/paint/PaintStroke.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/paint/PaintLayer.h"

namespace rw {

const BrushMask& BrushMaskCache::Get(const PaintBrush& brush, glm::vec2 r) {
  for (const BrushMask& m : Masks_)
    if (m.Matches(brush.Shape, r.x, r.y, brush.Hardness, brush.Strength)) return m;
  if (Masks_.size() >= 8) Masks_.erase(Masks_.begin());
  Masks_.push_back(BrushMask::Build(brush.Shape, r.x, r.y, brush.Hardness, brush.Strength));
  return Masks_.back();
}

int StampStroke(PaintLayer& layer, const glm::vec2* from, glm::vec2 to, glm::vec2 r, const PaintBrush& brush,
                BrushMaskCache& cache) {
  // The whole footprint lies off the layer: nothing to do.
  if (to.x + r.x < 0 || to.y + r.y < 0 || to.x - r.x > layer.Width() || to.y - r.y > layer.Height()) {
    if (!from) return 0;
  }
  const BrushMask& mask = cache.Get(brush, r);
  if (mask.Weights.empty()) return 0;
  auto stamp = [&](glm::vec2 p) {
    layer.Stamp(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), mask, brush.Blend, brush.Color);
  };
  if (!from) {
    stamp(to);
    return 1;
  }
  float dist = glm::length(to - *from);
  float step = std::max(1.0f, brush.Spacing * 2.0f * std::min(r.x, r.y));
  int n = std::max(1, static_cast<int>(std::ceil(dist / step)));
  if (n > MaxStampsPerStroke) {
    stamp(to);
    return 1;
  }
  for (int i = 1; i <= n; ++i) stamp(*from + (to - *from) * (static_cast<float>(i) / n));
  return n;
}

}  // namespace rw
