/*
 * Turns the decal's movement into brush strokes. PaintFrame projects this frame's position, and
 * last frame's when there is one, into each reachable texture and hands both to StampStroke.
 * Register runs from both Awake and OnEnable, so a decal that found no paint server at first can
 * join on a later enable.
 */
#include "engine/paint/PaintDecal.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/paint/PaintServer.h"
#include "engine/paint/PaintableTexture.h"

namespace rw {

PaintDecal::PaintDecal(const PaintDecal& o)
    : Component(o), layers(o.layers), Brush(o.Brush), Depth(o.Depth), PaintWhileOn(o.PaintWhileOn) {}

void PaintDecal::Awake() { Register(); }
void PaintDecal::OnEnable() { Register(); }

void PaintDecal::Register() {
  if (Registered_) return;
  if (PaintServer* s = PaintServer::Current()) {
    s->Add(this);
    Registered_ = true;
  }
}

bool PaintDecal::IsWorking() const {
  if (!IsActiveAndEnabled()) return false;
  if (PaintWhileOn.RawPtr() == nullptr) return true;  // no switch: works whenever enabled
  Component* c = PaintWhileOn.Get();
  return c && c->IsActiveAndEnabled();
}

int PaintDecal::PaintFrame(const std::vector<PaintableTexture*>& targets) {
  if (!IsWorking()) {
    // Forgets the last position, so switching back on starts a new stroke instead of one drawn
    // from where the tool stopped.
    HasLast_ = false;
    return 0;
  }
  glm::vec3 pos = GetTransform().Position();
  int stamps = 0;
  for (PaintableTexture* p : targets) {
    if (!Layers::Contains(layers, p->Object().Layer())) continue;
    PaintableTexture::Projection now = p->Project(pos);
    if (std::fabs(now.Height) > Depth) continue;
    glm::vec2 r = p->TexelsFor(Brush.Size) * 0.5f;
    glm::vec2 from;
    bool hasFrom = false;
    if (HasLast_) {
      PaintableTexture::Projection last = p->Project(LastPos_);
      if (std::fabs(last.Height) <= Depth) {
        from = last.Texel;
        hasFrom = true;
      }
    }
    stamps += StampStroke(p->Layer(), hasFrom ? &from : nullptr, now.Texel, r, Brush, Masks_);
  }
  HasLast_ = true;
  // Kept in world space, since each target projects it into its own texels.
  LastPos_ = pos;
  return stamps;
}

}  // namespace rw
