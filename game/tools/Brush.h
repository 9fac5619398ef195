#pragma once
// The scrub brush: follows the finger with the common smoothing, works (collider on) only
// while the finger is over the rug, and plays a forward or backward stroke sound for each
// stroke step along the rug, its pitch rising with the stroke's speed. It never changes
// its decal's mask.

#include <glm/vec3.hpp>

#include "game/tools/HoverTool.h"

class Brush : public HoverTool {
  RW_COMPONENT(Brush)

  bool isBrushing = false;
  glm::vec3 lastBrushPosition{0};
  float brushMovementThreshold = 0.01f;
  float minPitch = 0.8f;
  float maxPitch = 1.5f;
  float lastSoundPlayTime = 0;
  float soundReplayDelay = 0.1f;

  void Awake() override { SetSoundValue(); }
  void OnDisable() override;
  void ResetTool() override;

  void DetectBrushMovement();
  void PlaySound(int clipIndex);

 protected:
  void Press() override;
  void Hold() override;
};
