#pragma once
// How a stamp changes the texels under it. A tool template fixes these once; the game
// only switches which layers a decal reaches.
//
// Blend modes:
// - EraseAlpha: alpha falls toward 0 by Strength x the brush weight (cleaning tools);
//   any texel the brush touches with alpha left loses at least one step per stamp, so
//   a held brush always finishes the job.
// - Tint: all four channels move toward Color by Strength x weight (wet or foamy
//   treatments painted onto a layer).

#include <glm/vec4.hpp>

namespace rw {

enum class BrushShape { Circle, Square };
enum class BrushBlend { EraseAlpha, Tint };

struct PaintBrush {
  BrushShape Shape = BrushShape::Circle;
  BrushBlend Blend = BrushBlend::EraseAlpha;
  float Size = 0.2f;      // footprint diameter (or edge) in world units
  float Hardness = 0.6f;  // share of the radius at full weight; the rest falls off smoothly
  float Strength = 0.5f;  // 0..1 per stamp
  float Spacing = 0.25f;  // distance between stamps along a stroke, in footprint sizes
  glm::vec4 Color{1};     // tint target, 0..1
};

}  // namespace rw
