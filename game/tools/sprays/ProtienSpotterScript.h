#pragma once
// The protein spotter: a continuous spray for blood, sweat and food spills. The plain
// continuous form: the mist runs, the spray sound loops and the bottle works while the
// finger is held.

#include "game/tools/sprays/SprayBottle.h"

class ProtienSpotterScript : public SprayBottle {
  RW_COMPONENT(ProtienSpotterScript)
  void Start() override { SetSoundValue(); }
};
