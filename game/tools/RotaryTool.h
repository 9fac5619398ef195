#pragma once
// What the two rotary machines share: the whole machine glides after the finger over the
// rug and the floor (no interface hover of its own), its pad effect shows only over the rug,
// and letting go slows the floor's dirt flow back down and parks the machine at 0.2 m where it
// stopped. They differ only in their motor's sound.

#include <glm/vec3.hpp>

#include "game/tools/ATool.h"

namespace rw {
class PaintFade;
}

class RotaryTool : public ATool {
 public:
  rw::Handle<rw::SceneObject> Particle1;
  rw::Handle<rw::PaintFade> floorPaintable;
  bool isWorking = false;
  bool audioPlaying = false;
  glm::vec3 targetPosition{0};
  glm::vec3 hoverPosition{0};
  glm::vec3 velocity{0};
  float hoverHeight = 0.2f;
  float smoothTime = 0.1f;

  void Awake() override;
  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetTool();

 protected:
  RotaryTool() = default;
  RotaryTool(const RotaryTool&) = default;

  virtual void StartMotor() = 0;
  virtual void StopMotor() = 0;
};
