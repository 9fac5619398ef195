#pragma once
// The burst sprays: one timed burst per press. A press restarts the mist and switches the
// working collider on; BottleSprey(), due BurstSeconds after every press, switches it off.
// Those ends are never cancelled, so a press made during a burst keeps the running burst
// and only adds another end, and a burst started less than BurstSeconds after an earlier
// press ends when that earlier press's end comes due. Holding longer only keeps the
// bottle following the finger. The mist is a one-shot effect that plays out by itself.
//
// Told here as the pet stain spotter does it; the other burst bottles override the press
// sound and ResetTool() (which of sound, mist and collider a release stops).

#include "game/tools/sprays/SprayBottle.h"

class BurstSpray : public SprayBottle {
 public:
  static constexpr float BurstSeconds = 0.8f;

  // From the start of a burst until it ends or the bottle resets.
  bool Spraying = false;
  // The spray sound already started in the current hold.
  bool soundPlayed = false;

  // The end of a burst; runs only as the delayed call a press schedules.
  void BottleSprey();
  // Collider off, mist off, burst over.
  void ResetTool() override;

 protected:
  BurstSpray() = default;
  BurstSpray(const BurstSpray&) = default;

  void Press() override;
  void Release() override;
  // Once per hold, Clip[0] without looping.
  virtual void BurstSound();
  // Once per hold: the template's clip when `ownClip`, else Clip[0]; never looping.
  void PlayOncePerHold(bool ownClip);
  // Mist off (when set and active) and the burst marked over.
  void StopBurstEffect();
};
