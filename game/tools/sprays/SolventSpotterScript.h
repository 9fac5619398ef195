#pragma once
// The solvent spotter: a burst spray that plays the clip its template put on the source,
// once per hold. A release stops only the mist: the sound plays out and the working
// collider stays on until the burst's own end comes due. Its volume is set as soon as it
// is created.

#include "game/tools/sprays/BurstSpray.h"

class SolventSpotterScript : public BurstSpray {
  RW_COMPONENT(SolventSpotterScript)
  void Awake() override { SetSoundValue(); }
  // Mist off and burst over; sound and collider run until they end.
  void ResetTool() override { StopBurstEffect(); }

 protected:
  void BurstSound() override { PlayOncePerHold(true); }
};
