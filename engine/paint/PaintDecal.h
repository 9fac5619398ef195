#pragma once
// The painting brush of a tool. Every frame while it works it stamps its brush onto
// the paintable textures under it: those on objects whose scene layer is in `layers`,
// whose plane lies within `Depth` of the decal, at the point straight below (or above)
// the decal's position. "Works" means: the decal is enabled on an active object and, if
// `PaintWhileOn` is set, that component (the tool model's collider) is enabled too.
// The footprint is not rotated with the tool: a square brush stays square to the texture.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintStroke.h"

namespace rw {

class PaintableTexture;

class PaintDecal : public Component {
  RW_COMPONENT(PaintDecal)
  LayerMask layers = 0;  // scene layers this decal paints on
  PaintBrush Brush;
  float Depth = 0.5f;  // world units between the decal and a plane it may paint
  Handle<Component> PaintWhileOn;

  PaintDecal() = default;
  PaintDecal(const PaintDecal& o);

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override { map.Remap(PaintWhileOn); }

  void SetLayerBit(int layer) { layers |= Layers::Bit(layer); }
  void ClearLayerBit(int layer) { layers &= ~Layers::Bit(layer); }
  bool HasLayerBit(int layer) const { return Layers::Contains(layers, layer); }

  bool IsWorking() const;
  // One frame of painting over `targets` (the active paintables); returns stamps made.
  int PaintFrame(const std::vector<PaintableTexture*>& targets);

 private:
  void Register();
  bool Registered_ = false;
  bool HasLast_ = false;
  glm::vec3 LastPos_{0};
  BrushMaskCache Masks_;
};

}  // namespace rw
