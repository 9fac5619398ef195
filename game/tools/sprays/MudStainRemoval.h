#pragma once
// The mud stain remover: a continuous spray held over the mud. The plain continuous form:
// the mist runs, the spray sound loops and the bottle works while the finger is held. Its
// volume is set as soon as it is created.

#include "game/tools/sprays/SprayBottle.h"

class MudStainRemoval : public SprayBottle {
  RW_COMPONENT(MudStainRemoval)
  void Awake() override { SetSoundValue(); }
};
