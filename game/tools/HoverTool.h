#pragma once
// The hover set and the common cycle most tool behaviours run every frame:
//   press   - stop hovering, working effect on, sound on, model collider on;
//   hold    - the model follows the point under the pointer, surface rule applied;
//   release - ResetTool(), back to hovering;
//   rest    - while hovering, glide to hoverHeight at the model's own x and z.
// Press, hold and release are skipped in frames where the pointer is over the interface;
// rest is not. Behaviours override the steps they do differently.

#include <glm/vec3.hpp>

#include "game/tools/ATool.h"

class HoverTool : public ATool {
 public:
  rw::Handle<rw::SceneObject> Particles;
  glm::vec3 targetPosition{0};
  glm::vec3 hoverPosition{0};
  float hoverHeight = 1.0f;
  float smoothTime = 0.1f;
  glm::vec3 velocity{0};
  bool isHovering = true;

  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  // The plain reset: collider off, working effect off, sound stopped.
  virtual void ResetTool();

 protected:
  HoverTool() = default;
  HoverTool(const HoverTool&) = default;

  virtual void Press();
  virtual void Hold();
  virtual void Release();
  void Rest();
  // The plain sound: Clip[0] looping.
  virtual void StartSound();
  // One smoothing step of the model toward `target`, sharing `velocity` between
  // following and resting so the motion stays continuous.
  void SmoothToward(const glm::vec3& target);
};
