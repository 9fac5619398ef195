#pragma once
// The modern broom: a stroke brush (StrokeBrush) that also keeps its decal off the floor's
// layers over the rug and on them over the floor (the surface rule). It plays a forward or
// a backward stroke sound for every long step along the rug (more than half a metre), with
// no pitch bend and no replay delay, and logs each step it hears.

#include "game/tools/StrokeBrush.h"

class ModernBroom : public StrokeBrush {
  RW_COMPONENT(ModernBroom)

  ModernBroom() { brushMovementThreshold = 0.5f; }

  void PlaySound(int clipIndex);

 protected:
  void Stroke(float dz) override;
  // The surface rule's two branches are exactly the broom's: rug clears, floor sets.
  void OnSurface(const std::string& tag) override { ApplySurfaceRule(tag); }
};
