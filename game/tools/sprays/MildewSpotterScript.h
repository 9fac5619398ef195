#pragma once
// The mildew spotter: a burst spray that plays the clip its template put on the source,
// once per hold. A release silences it and stops the mist; the working collider stays on
// until the burst's own end comes due.

#include "game/tools/sprays/BurstSpray.h"

class MildewSpotterScript : public BurstSpray {
  RW_COMPONENT(MildewSpotterScript)
  void Start() override { SetSoundValue(); }
  // Sound stopped, mist off, burst over; the collider waits for BottleSprey().
  void ResetTool() override;

 protected:
  void BurstSound() override { PlayOncePerHold(true); }
};
