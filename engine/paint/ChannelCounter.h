#pragma once
// Reports the share of each colour channel of a paintable texture, 0..1: the sum of
// the channel's values over the layer divided by 255 x texels (so for alpha, the share
// of dirt left). Reading costs the same whatever the layer size: the layer keeps its
// sums up to date as paint lands.

#include "engine/core/Component.h"
#include "engine/paint/PaintableTexture.h"

namespace rw {

class PaintableTexture;

class ChannelCounter : public Component {
  RW_COMPONENT(ChannelCounter)
  Handle<PaintableTexture> Target;  // empty: the paintable texture on this object

  ChannelCounter() = default;
  ChannelCounter(const ChannelCounter& o) : Component(o), Target(o.Target) {}
  void RemapReferences(const CloneMap& map) override { map.Remap(Target); }

  float RatioR() const { return Ratio(0); }
  float RatioG() const { return Ratio(1); }
  float RatioB() const { return Ratio(2); }
  float RatioA() const { return Ratio(3); }
  float Ratio(int channel) const;
  PaintableTexture* TargetTexture() const;
};

}  // namespace rw
