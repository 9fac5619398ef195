#pragma once
// The modern broom: follows the finger with the common smoothing and works (collider on)
// only while the finger is over the rug, like the brush, but it also keeps its decal off
// the floor's layers over the rug and on them over the floor. It plays a forward or a
// backward stroke sound for every long step along the rug (more than half a metre), with
// no pitch bend and no replay delay, and logs each step it hears.

#include <glm/vec3.hpp>

#include "game/tools/HoverTool.h"

class ModernBroom : public HoverTool {
  RW_COMPONENT(ModernBroom)

  bool isBrushing = false;
  glm::vec3 lastBrushPosition{0};
  float brushMovementThreshold = 0.5f;

  void Awake() override { SetSoundValue(); }
  void OnDisable() override;
  void ResetTool() override;

  void DetectBrushMovement();
  void PlaySound(int clipIndex);

 protected:
  void Press() override;
  void Hold() override;
};
