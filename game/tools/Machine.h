#pragma once
// The rotary floor machine: the whole machine glides after the finger over the rug and the
// floor (no interface hover of its own), its pad foams only over the rug, and its motor
// runs in three parts (start, loop, stop). It never changes what its decal may clean: the
// rug's rule decides that when the machine is taken. Letting go slows the floor's dirt
// flow back down and parks the machine at 0.2 m where it stopped.

#include <glm/vec3.hpp>

#include "game/tools/ATool.h"

namespace rw {
class PaintFade;
}

class Machine : public ATool {
  RW_COMPONENT(Machine)

  rw::Handle<rw::SceneObject> Particle1;
  rw::Handle<rw::PaintFade> floorPaintable;
  bool isWorking = false;
  bool audioPlaying = false;
  glm::vec3 targetPosition{0};
  glm::vec3 hoverPosition{0};
  glm::vec3 velocity{0};
  float hoverHeight = 0.2f;
  float smoothTime = 0.1f;
  bool UsingTool = false;
  bool isPlayingSecondClip = false;

  void Awake() override;
  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetTool();
  void PlaySoundWithSequence();
  rw::Routine PlayNextClipWhenDone(int ClipNo, bool loop);
};
