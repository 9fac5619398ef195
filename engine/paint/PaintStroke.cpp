#include "engine/paint/PaintStroke.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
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
  // A surface scaled to nothing or a plane of size 0 projects to no texel at all.
  auto finite = [](glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  if (!finite(to) || !finite(r) || layer.Width() == 0) return 0;
  if (from && !finite(*from)) from = nullptr;
  // A footprint wider than the layer covers it anyway; the cap keeps a mistyped brush
  // size from asking for a mask of gigabytes.
  float cap = static_cast<float>(std::max(layer.Width(), layer.Height()));
  r = glm::min(r, glm::vec2(cap));
  // The whole footprint lies off the layer: nothing to do.
  if (to.x + r.x < 0 || to.y + r.y < 0 || to.x - r.x > layer.Width() || to.y - r.y > layer.Height()) {
    if (!from) return 0;
  }
  const BrushMask& mask = cache.Get(brush, r);
  if (mask.Weights.empty()) return 0;
  auto stamp = [&](glm::vec2 p) {
    // Far off the layer is as good as just off it; keeps the conversion to int defined.
    p = glm::clamp(p, glm::vec2(-2 * cap), glm::vec2(3 * cap));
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
