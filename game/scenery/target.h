#pragma once
// A spray aimer: while the finger is held it stands over the touched point at a tenth of
// `ModelHeight` and turns its spray towards that point. It ignores the interface guard.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {
class AudioSource;
}

class target : public rw::Component {
  RW_COMPONENT(target)

  rw::Handle<rw::SceneObject> spray;
  rw::Handle<rw::AudioSource> spraySource;
  float ModelHeight = 10;

  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(spray);
    map.Remap(spraySource);
  }
};
