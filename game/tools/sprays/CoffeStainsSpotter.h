#pragma once
// The coffee stain spotter: a burst spray that restarts the clip its template put on the
// source at every press, even during a burst, with the source's own loop setting (it
// keeps no soundPlayed of its own). A release silences it and stops the mist; the working
// collider stays on until the burst's own end comes due.

#include "game/tools/sprays/BurstSpray.h"

class CoffeStainsSpotter : public BurstSpray {
  RW_COMPONENT(CoffeStainsSpotter)
  void Start() override { SetSoundValue(); }
  // Sound stopped, mist off, burst over; the collider waits for BottleSprey().
  void ResetTool() override;

 protected:
  void BurstSound() override { PlayOwnClip(); }
};
