#pragma once
// A particle hit reaches both the object hit and the emitter's own object; the "other"
// object of a hit is whichever of the two is not the receiver.

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"

namespace scenery {
inline rw::SceneObject* OtherOf(const rw::Component& self, const rw::ParticleHit& hit) {
  return hit.Other.Get() == self.ObjectPtr() ? hit.System.Get() : hit.Other.Get();
}
}  // namespace scenery
