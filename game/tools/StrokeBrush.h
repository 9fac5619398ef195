#pragma once
// What the scrub brush and the modern broom share: they follow the finger with the common
// smoothing, work (collider on) only while the finger is over the rug, and hear a stroke
// each time the model has moved more than brushMovementThreshold along the rug (z) since
// the last one: forward (Clip 0) or backward (Clip 1). What a stroke sounds like, and what
// else happens over the surface under the finger, is each tool's own (Stroke, OnSurface).
// Disabling it turns the session's colliders back on, as putting a tool down does.

#include <glm/vec3.hpp>
#include <string>

#include "game/tools/HoverTool.h"

class StrokeBrush : public HoverTool {
 public:
  bool isBrushing = false;
  glm::vec3 lastBrushPosition{0};
  float brushMovementThreshold = 0.01f;

  void Awake() override { SetSoundValue(); }
  void OnDisable() override;
  void ResetTool() override;

  void DetectBrushMovement();

 protected:
  StrokeBrush() = default;
  StrokeBrush(const StrokeBrush&) = default;

  void Press() override;
  void Hold() override;
  // A stroke of `dz` metres along the rug (more than the threshold either way).
  virtual void Stroke(float dz) = 0;
  // The surface under the finger while held ("Dirt" the rug, "Floor" the floor, or empty).
  virtual void OnSurface(const std::string& tag) {}
};
