#pragma once
// The victory musk: the finishing scent, a continuous spray that plays the clip its
// template put on the source with the source's own loop setting.

#include "game/tools/sprays/SprayBottle.h"

class VictoryMusk : public SprayBottle {
  RW_COMPONENT(VictoryMusk)
  void Start() override { SetSoundValue(); }

 protected:
  void StartSound() override { PlayOwnClip(); }
};
