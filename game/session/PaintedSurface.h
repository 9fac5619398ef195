#pragma once
// Shows a paintable texture on its object's mesh: makes a GPU texture of the layer's
// size, puts it in the renderer's material and receives the changed rectangles the
// painting service hands out each frame. Painting stays CPU work; only what changed
// travels to the GPU.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

class PaintedSurface : public rw::Component {
  RW_COMPONENT(PaintedSurface)

  PaintedSurface() = default;
  // Copies get a texture of their own when they wake.
  PaintedSurface(const PaintedSurface& o) : rw::Component(o) {}

  void Awake() override;
  const rw::TexturePtr& GpuTexture() const { return Texture_; }

 private:
  rw::TexturePtr Texture_;
};
