#pragma once
// The protective guard: a fine continuous mist that seals the pile once it is clean. The
// plain continuous form: the mist runs, the spray sound loops and the bottle works while
// the finger is held.

#include "game/tools/sprays/SprayBottle.h"

class ScotchGuardScript : public SprayBottle {
  RW_COMPONENT(ScotchGuardScript)
  void Start() override { SetSoundValue(); }
};
