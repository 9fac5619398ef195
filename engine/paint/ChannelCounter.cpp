/*
 * Looks up a paintable texture, the explicit target first and then the one on the same object, and
 * reads 0 when neither exists.
 */
#include "engine/paint/ChannelCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/paint/PaintableTexture.h"

namespace rw {

PaintableTexture* ChannelCounter::TargetTexture() const {
  if (PaintableTexture* t = Target.Get()) return t;
  return ObjectPtr() ? Object().GetComponent<PaintableTexture>() : nullptr;
}

float ChannelCounter::Ratio(int channel) const {
  PaintableTexture* t = TargetTexture();
  return t ? t->Layer().Ratio(channel) : 0.0f;
}

}  // namespace rw
