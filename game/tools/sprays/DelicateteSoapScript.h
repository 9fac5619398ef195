#pragma once
// The delicate soap: a gentle continuous spray for silk and old wool. The plain continuous
// form: the mist runs, the spray sound loops and the bottle works while the finger is
// held.

#include "game/tools/sprays/SprayBottle.h"

class DelicateteSoapScript : public SprayBottle {
  RW_COMPONENT(DelicateteSoapScript)
  void Start() override { SetSoundValue(); }
};
