/*
 * Turns a held pointer into strokes in two passes over the targets: the first finds the nearest
 * plane hit inside a quad, the second stamps the paintables lying in that same plane. PaintFrame
 * only supplies the ray, or null when there is none, and PaintRay does the work. The last hit is
 * kept in world space, so each layer can project it to its own texels.
 */
#include "engine/paint/TouchPainter.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintServer.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/ScreenRay.h"

namespace rw {
namespace {
constexpr float SamePlane = 0.001f;  // stacked layers of one surface
}

void TouchPainter::Awake() { Register(); }
void TouchPainter::OnEnable() { Register(); }

void TouchPainter::Register() {
  if (Registered_) return;
  if (PaintServer* s = PaintServer::Current()) {
    s->Add(this);
    Registered_ = true;
  }
}

int TouchPainter::PaintFrame(const std::vector<PaintableTexture*>& targets) {
  if (!IsActiveAndEnabled() || RayMask == 0 || !Input::GetMouseButton(0)) return PaintRay(targets, nullptr);
  Ray ray;
  if (!MainCameraRay::ScreenPointToRay(Input::MousePosition(), ray)) return PaintRay(targets, nullptr);
  return PaintRay(targets, &ray);
}

int TouchPainter::PaintRay(const std::vector<PaintableTexture*>& targets, const Ray* ray) {
  // A frame without a ray or a hit clears HasLast_, so the next touch starts a new stroke instead
  // of a line from the old one.
  if (!ray || !IsActiveAndEnabled() || RayMask == 0) {
    HasLast_ = false;
    return 0;
  }
  float nearest = std::numeric_limits<float>::infinity();
  for (PaintableTexture* p : targets) {
    if (!Layers::Contains(RayMask, p->Object().Layer())) continue;
    float d;
    if (p->IntersectRay(ray->Origin, ray->Direction, d) && d < nearest && p->Project(ray->GetPoint(d)).Inside)
      nearest = d;
  }
  if (!std::isfinite(nearest)) {
    HasLast_ = false;
    return 0;
  }
  glm::vec3 hit = ray->GetPoint(nearest);
  int stamps = 0;
  for (PaintableTexture* p : targets) {
    if (!Layers::Contains(RayMask, p->Object().Layer())) continue;
    float d;
    // With the nearest hit at 2.0, a layer at 2.0005 is painted too, one at 2.01 is not.
    if (!p->IntersectRay(ray->Origin, ray->Direction, d) || d > nearest + SamePlane) continue;
    PaintableTexture::Projection now = p->Project(hit);
    if (!now.Inside) continue;
    glm::vec2 from = HasLast_ ? p->Project(LastHit_).Texel : glm::vec2(0);
    stamps +=
        StampStroke(p->Layer(), HasLast_ ? &from : nullptr, now.Texel, p->TexelsFor(Brush.Size) * 0.5f, Brush, Masks_);
  }
  HasLast_ = true;
  LastHit_ = hit;
  return stamps;
}

}  // namespace rw
