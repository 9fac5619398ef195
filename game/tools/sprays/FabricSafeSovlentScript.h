#pragma once
// The fabric-safe solvent: a continuous spray that loosens glue and grease without lifting
// dyes. The plain continuous form: the mist runs, the spray sound loops and the bottle
// works while the finger is held.

#include "game/tools/sprays/SprayBottle.h"

class FabricSafeSovlentScript : public SprayBottle {
  RW_COMPONENT(FabricSafeSovlentScript)
  void Start() override { SetSoundValue(); }
};
