#pragma once
// The pet stain spotter: the burst spray as BurstSpray tells it. Each press fires one
// burst; the sound plays once per hold; a release stops the burst and its collider.

#include "game/tools/sprays/BurstSpray.h"

class PetStainSpotter : public BurstSpray {
  RW_COMPONENT(PetStainSpotter)
  void Start() override { SetSoundValue(); }
};
