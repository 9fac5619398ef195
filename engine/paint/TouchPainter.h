#pragma once
// Paints where the player touches: while the primary pointer is held, the ray from the
// main camera through the pointer meets the paintable planes on the layers of `RayMask`;
// the nearest hit is painted (with every paintable stacked in the same plane, as the
// rug's layers are). Occluders that are not paintable are not considered. A mask of 0
// switches it off, which is how a squeegee rests.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintStroke.h"

namespace rw {

class PaintableTexture;
struct Ray;

class TouchPainter : public Component {
  RW_COMPONENT(TouchPainter)
  LayerMask RayMask = 0;
  PaintBrush Brush;

  TouchPainter() = default;
  TouchPainter(const TouchPainter& o) : Component(o), RayMask(o.RayMask), Brush(o.Brush) {}

  void Awake() override;
  void OnEnable() override;

  // One frame: reads the pointer and the main camera; returns stamps made.
  int PaintFrame(const std::vector<PaintableTexture*>& targets);
  // The same for a given ray (held = pointer down); for tests and scripted strokes.
  int PaintRay(const std::vector<PaintableTexture*>& targets, const Ray* ray);

 private:
  void Register();
  bool Registered_ = false;
  bool HasLast_ = false;
  glm::vec3 LastHit_{0};
  BrushMaskCache Masks_;
};

}  // namespace rw
