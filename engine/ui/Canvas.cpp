/*
 * Computes a canvas's scale by blending the width and height ratios in log space.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

namespace rw {
float Canvas::ScaleFor(int width, int height) const {
  // With match 0.5, 2560x720 against 1280x720 gives logs 1 and 0, so the scale is 2^0.5, about
  // 1.41.
  float lw = std::log2(static_cast<float>(width) / ReferenceResolution.x);
  float lh = std::log2(static_cast<float>(height) / ReferenceResolution.y);
  return std::exp2(lw + (lh - lw) * MatchWidthOrHeight);
}
}  // namespace rw
