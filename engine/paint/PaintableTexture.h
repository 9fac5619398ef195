#pragma once
// A texture slot that painting changes: one RGBA8 layer on a scene object. The rug's
// base layer, each dirt layer and the floor patch are one each.
//
// Planar mapping. The surface is a flat quad in its object's local XZ plane, centred on
// the object, `PlaneSize` local units across, its normal along local +Y. Texture u runs
// with local +X, v with local +Z; texel row 0 lies at local z = -PlaneSize.y / 2. The
// object's rotation, scale and parents apply, so the rug may lie anywhere. A renderer
// drawing this texture on a quad must use the same mapping (u = x / size.x + 0.5,
// v = z / size.y + 0.5).
//
// Uploads: set a sink (or a callback); after each frame's painting the paint service
// hands it the changed rectangle only. A new sink gets the whole layer first.
// A copy of a template copies the pixels: every rug copy paints on its own.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/paint/PaintLayer.h"

namespace rw {

class PaintableTexture : public Component {
  RW_COMPONENT(PaintableTexture)
  glm::vec2 PlaneSize{1, 1};
  // Size and colour of the layer when no starting texture is set.
  int Width = 256;
  int Height = 256;
  glm::vec4 ClearColor{0};

  PaintableTexture() = default;
  PaintableTexture(const PaintableTexture& o);

  void Awake() override;
  void OnEnable() override;

  // The starting picture; painting starts over from it. Null or invalid pictures are
  // refused with a log line and leave the layer as it was.
  void SetTexture(std::shared_ptr<const PaintImage> image);
  const std::shared_ptr<const PaintImage>& Texture() const { return Texture_; }

  PaintLayer& Layer();
  const PaintLayer& Layer() const { return Layer_; }

  void SetSink(ITextureSink* sink);
  void SetUploadCallback(TextureUploadFn upload);
  // Sends the changed rectangle now (the paint service does this every frame).
  void FlushUploads();

  // World point to texel coordinates (x right, y down the rows, in texels, fractional)
  // and its signed height above the plane in world units.
  struct Projection {
    glm::vec2 Texel{0};
    float Height = 0;
    bool Inside = false;  // within the quad
  };
  Projection Project(const glm::vec3& world) const;
  // Footprint of `worldSize` across, in texels along x and y.
  glm::vec2 TexelsFor(float worldSize) const;
  // Where a ray meets the plane (false when parallel or behind the origin).
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const;

 private:
  void EnsureLayer();
  void Register();
  std::shared_ptr<const PaintImage> Texture_;
  PaintLayer Layer_;
  TextureUploadFn Upload_;
  bool Registered_ = false;
};

}  // namespace rw
