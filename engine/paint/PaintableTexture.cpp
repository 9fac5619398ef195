/*
 * Maps between world space and the texels of one layer, and owns that layer's pixels and their way
 * out to the renderer. EnsureLayer makes the layer on demand, from the starting picture if there
 * is one, else as a plain fill of ClearColor. Painters use IntersectRay, Project and TexelsFor to
 * turn a hit into a texel and a footprint. Project and TexelsFor read the layer's size as it
 * stands and do not create it.
 */
#include "engine/paint/PaintableTexture.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/paint/PaintServer.h"

namespace rw {

// Upload_ and Registered_ keep their defaults: a copy needs its own sink and must register itself.
PaintableTexture::PaintableTexture(const PaintableTexture& o)
    : Component(o),
      PlaneSize(o.PlaneSize),
      Width(o.Width),
      Height(o.Height),
      ClearColor(o.ClearColor),
      Texture_(o.Texture_),
      Layer_(o.Layer_) {}

void PaintableTexture::Awake() {
  EnsureLayer();
  Register();
}

void PaintableTexture::OnEnable() { Register(); }

void PaintableTexture::Register() {
  if (Registered_) return;
  if (PaintServer* s = PaintServer::Current()) {
    s->Add(this);
    Registered_ = true;
  }
}

void PaintableTexture::EnsureLayer() {
  if (Layer_.IsValid()) return;
  if (Texture_ && Layer_.Assign(*Texture_)) return;
  Layer_ = PaintLayer(std::max(Width, 1), std::max(Height, 1), ClearColor);
}

PaintLayer& PaintableTexture::Layer() {
  EnsureLayer();
  return Layer_;
}

void PaintableTexture::SetTexture(std::shared_ptr<const PaintImage> image) {
  if (!image || !image->IsValid()) {
    Log::Error("paint: '{}' was given an empty or malformed texture; it keeps its pixels",
               ObjectPtr() ? Object().Name() : std::string("?"));
    return;
  }
  Texture_ = std::move(image);
  Layer_.Assign(*Texture_);
}

void PaintableTexture::SetSink(ITextureSink* sink) {
  if (!sink) return SetUploadCallback({});
  SetUploadCallback(
      [sink](int x, int y, int w, int h, const uint8_t* d, int s) { sink->UploadRect(x, y, w, h, d, s); });
}

void PaintableTexture::SetUploadCallback(TextureUploadFn upload) {
  Upload_ = std::move(upload);
  EnsureLayer();
  Layer_.MarkAllDirty();
}

void PaintableTexture::FlushUploads() { Layer_.Flush(Upload_); }

PaintableTexture::Projection PaintableTexture::Project(const glm::vec3& world) const {
  Projection p;
  const Transform& t = Object().GetTransform();
  glm::vec3 local = t.InverseTransformPoint(world);
  // On a plane 4 units across and 256 texels wide, local x = 1 gives u = 0.75 and texel 192.
  float u = local.x / PlaneSize.x + 0.5f, v = local.z / PlaneSize.y + 0.5f;
  p.Texel = {u * Layer_.Width(), v * Layer_.Height()};
  p.Inside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
  glm::vec3 normal = glm::normalize(t.TransformDirection({0, 1, 0}));
  p.Height = glm::dot(world - t.Position(), normal);
  return p;
}

glm::vec2 PaintableTexture::TexelsFor(float worldSize) const {
  glm::vec3 s = glm::abs(Object().GetTransform().LossyScale());
  float wx = PlaneSize.x * s.x, wz = PlaneSize.y * s.z;
  // A plane scaled to nothing gives a footprint of 0 instead of a division by zero.
  return {wx > 0 ? worldSize / wx * Layer_.Width() : 0.0f, wz > 0 ? worldSize / wz * Layer_.Height() : 0.0f};
}

bool PaintableTexture::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const {
  const Transform& t = Object().GetTransform();
  glm::vec3 normal = glm::normalize(t.TransformDirection({0, 1, 0}));
  float denom = glm::dot(direction, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  float d = glm::dot(t.Position() - origin, normal) / denom;
  // The distance counts in lengths of `direction`, so it is in world units only for a unit vector.
  // It is left untouched when the result is false.
  if (d < 0) return false;
  distance = d;
  return true;
}

}  // namespace rw
