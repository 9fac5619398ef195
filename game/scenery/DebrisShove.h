#pragma once
// On a piece of debris: the rotary machine's spray ("RotMachine") pushes it along the
// floor, a Step per hit frame in the spray's direction, never further than Reach from
// where the spray first hit it (TriggerRemove remembers that spot and brings the piece
// back there). Other particles leave it where it is.

#include "engine/core/Component.h"

class DebrisShove : public rw::Component {
  RW_COMPONENT(DebrisShove)
 public:
  float Step = 0.012f;  // metres per hit frame
  float Reach = 0.15f;  // metres from the first hit

  void OnParticleCollision(const rw::ParticleHit& hit) override;
};
