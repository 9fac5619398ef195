#pragma once
// Marks the paintable texture of a wet patch (`Fade2`) for whoever fades the water away;
// it does nothing by itself.

#include "engine/core/Component.h"

namespace rw {
class PaintableTexture;
}

class FadeWater : public rw::Component {
  RW_COMPONENT(FadeWater)

  rw::Handle<rw::PaintableTexture> Fade2;

  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Fade2); }
};
