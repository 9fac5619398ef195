/*
 * Runs a gradual colour fade one band of rows at a time. Advance adds the frame time to every
 * band's clock, takes the next band in turn and makes its gathered time into a rate for FadeRect.
 * For each run of columns it remembers the layer version at which nothing moved, and skips the run
 * while that version stands.
 */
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
  // Cleared even when speed is zero, so that time is dropped, not faded in one jump later.
  Elapsed_[static_cast<size_t>(band)] = 0;
  if (speed <= 0 || elapsed <= 0) return;
  int rows = layer.Height();
  // Multiplying before dividing makes neighbouring bands meet without gap or overlap: of 100 rows,
  // band 2 takes 25 to 36 and band 3 takes 37 to 49.
  int begin = band * rows / bands, end = (band + 1) * rows / bands;
  const size_t b = static_cast<size_t>(band);
  const int width = layer.Width(), step = PaintLayer::ColumnsPerBlock;
  const size_t parts = static_cast<size_t>((width + step - 1) / step);
  std::vector<Settled>& settled = Settled_[b];
  if (SettledLayer_[b] != &layer || !SettledBlend_[b].SameTarget(Blend) || settled.size() != parts) {
    settled.assign(parts, Settled{});  // another layer or another target: nothing has arrived
    SettledLayer_[b] = &layer;
    SettledBlend_[b] = Blend;
  }
  float rate = 1.0f - std::exp(-speed * elapsed);
  bool ran = false;
  for (size_t part = 0; part < parts; ++part) {
    const int x0 = static_cast<int>(part) * step, x1 = std::min(width, x0 + step);
    Settled& st = settled[part];
    // Versions cover whole row blocks, so a write in a neighbouring band can cause an extra pass
    // here.
    if (st.Yes && st.Version == layer.RegionVersion(x0, x1, begin, end)) continue;  // arrived, not written since
    ran = true;
    bool changed = layer.FadeRect(x0, x1, begin, end, Blend.Color, Blend.ChannelWeights, rate,
                                  Blend.Mode == FadeMode::Soften);
    st.Yes = !changed;
    st.Version = layer.RegionVersion(x0, x1, begin, end);
  }
  if (ran) ++PassesRun_;
}

}  // namespace rw
