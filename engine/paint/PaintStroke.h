#pragma once
// Stamps along a stroke: from the texel painted last frame to this frame's texel, one
// stamp every `Spacing` footprints, so a fast stroke leaves no gaps. A brush held still
// stamps once per frame where it is (and keeps erasing). Shared by decals and touch
// painters.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/paint/BrushMask.h"
#include "engine/paint/PaintBrush.h"

namespace rw {

class PaintLayer;

// Masks already built for a brush on layers of different texel sizes.
class BrushMaskCache {
 public:
  const BrushMask& Get(const PaintBrush& brush, glm::vec2 radiusTexels);

 private:
  std::vector<BrushMask> Masks_;
};

// A stroke longer than this many stamps in one frame (a jump across the rug) paints
// only its end: a teleport is not a stroke.
constexpr int MaxStampsPerStroke = 64;

// Returns the number of stamps made.
int StampStroke(PaintLayer& layer, const glm::vec2* from, glm::vec2 to, glm::vec2 radiusTexels, const PaintBrush& brush,
                BrushMaskCache& cache);

}  // namespace rw
