#pragma once
// Soap dripping from a bottle: when its object is shown, the paintable texture it points
// at stops taking paint, so the drip does not keep soaping the spot it already soaped.

#include "engine/core/Component.h"

namespace rw {
class PaintableTexture;
}

class DripSoap : public rw::Component {
  RW_COMPONENT(DripSoap)

  rw::Handle<rw::PaintableTexture> Fade;

  void OnEnable() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Fade); }
};
