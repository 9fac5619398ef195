#pragma once
// The twin-brush rotary: moves and foams like the rotary machine (the whole machine glides
// after the finger, the pad effect shows only over the rug), but its motor is one sound,
// started once per press and stopped on release, with no start or stop part.

#include <glm/vec3.hpp>

#include "game/tools/ATool.h"

namespace rw {
class PaintFade;
}

class CRBR2Clean2 : public ATool {
  RW_COMPONENT(CRBR2Clean2)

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
};
