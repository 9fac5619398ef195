#pragma once
// The scrub brush: a stroke brush (StrokeBrush) that plays a forward or backward stroke
// sound for each stroke step along the rug, its pitch rising with the stroke's speed, and
// not more often than every soundReplayDelay seconds. It never changes its decal's mask.

#include "game/tools/StrokeBrush.h"

class Brush : public StrokeBrush {
  RW_COMPONENT(Brush)

  float minPitch = 0.8f;
  float maxPitch = 1.5f;
  float lastSoundPlayTime = 0;
  float soundReplayDelay = 0.1f;

  void ResetTool() override;
  void PlaySound(int clipIndex);

 protected:
  void Stroke(float dz) override;
};
