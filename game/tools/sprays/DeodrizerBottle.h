#pragma once
// The deodorizer: a continuous spray that never changes its decal's mask, over the rug or
// the floor, and so never stops the rug's fade either: it works on the odour layer the rug
// gives it and nothing else.

#include "game/tools/sprays/SprayBottle.h"

class DeodrizerBottle : public SprayBottle {
  RW_COMPONENT(DeodrizerBottle)
  void Start() override { SetSoundValue(); }

 protected:
  void SurfaceRule(const std::string&) override {}
};
