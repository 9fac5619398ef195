#pragma once
// The sweat fighter: a burst spray whose release silences it and stops the mist, while
// the working collider stays on until the burst's own end comes due. Its volume is set
// as soon as it is created.

#include "game/tools/sprays/BurstSpray.h"

class SweatFighting : public BurstSpray {
  RW_COMPONENT(SweatFighting)
  void Awake() override { SetSoundValue(); }
  // Sound stopped, mist off, burst over; the collider waits for BottleSprey().
  void ResetTool() override;
};
