#include "engine/paint/PaintFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/paint/PaintServer.h"
#include "engine/paint/PaintableTexture.h"

namespace rw {

void PaintFade::Awake() { Register(); }
void PaintFade::OnEnable() {
  Elapsed_.fill(0);  // time spent switched off does not count
  Register();
}

void PaintFade::Register() {
  if (Registered_) return;
  if (PaintServer* s = PaintServer::Current()) {
    s->Add(this);
    Registered_ = true;
  }
}

PaintableTexture* PaintFade::TargetTexture() const {
  if (PaintableTexture* t = Target.Get()) return t;
  return ObjectPtr() ? Object().GetComponent<PaintableTexture>() : nullptr;
}

void PaintFade::Advance(float dt) {
  if (!IsActiveAndEnabled()) return;
  PaintableTexture* t = TargetTexture();
  if (!t || !t->IsActiveAndEnabled()) return;
  for (float& e : Elapsed_) e += dt;
  PaintLayer& layer = t->Layer();
  int bands = std::min(Bands, std::max(layer.Height(), 1));
  int band = NextBand_ % bands;
  NextBand_ = (band + 1) % bands;
  float elapsed = Elapsed_[static_cast<size_t>(band)];
  Elapsed_[static_cast<size_t>(band)] = 0;
  if (speed <= 0 || elapsed <= 0) return;
  int rows = layer.Height();
  int begin = band * rows / bands, end = (band + 1) * rows / bands;
  Settled& st = Settled_[static_cast<size_t>(band)];
  if (st.Yes && st.Layer == &layer && st.Blend.SameTarget(Blend) && st.Version == layer.RowsVersion(begin, end))
    return;  // arrived, and nothing has written here since
  float rate = 1.0f - std::exp(-speed * elapsed);
  ++PassesRun_;
  bool changed = layer.FadeRows(begin, end, Blend.Color, Blend.ChannelWeights, rate, Blend.Mode == FadeMode::Soften);
  st.Yes = !changed;
  st.Version = layer.RowsVersion(begin, end);
  st.Blend = Blend;
  st.Layer = &layer;
}

}  // namespace rw
