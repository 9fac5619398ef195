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
  float rate = 1.0f - std::exp(-speed * elapsed);
  int rows = layer.Height();
  layer.FadeRows(band * rows / bands, (band + 1) * rows / bands, Blend.Color, Blend.ChannelWeights, rate,
                 Blend.Mode == FadeMode::Soften);
}

}  // namespace rw
