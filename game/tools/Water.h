#pragma once
// The water pipe: a stream from above that follows the finger at a capped speed, rinses
// the layers the rug allows, softens the dirt under it, and drinks from the player's tank
// (0.2 for every full second held, none in the tutorial). Running dry stops it and keeps
// asking for water until the tank has some again. Sound in three parts: start, loop, stop.

#include <glm/vec3.hpp>

#include "game/tools/ATool.h"

class Water : public ATool {
  RW_COMPONENT(Water)

  rw::Handle<rw::SceneObject> WaterParticle;
  bool LookAtParticle = true;
  float moveSpeed = 5;
  float releaseOffset = 1;
  bool UsingTool = false;
  glm::vec3 targetPosition{0};
  bool isPlayingSecondClip = false;
  float timer = 0;
  bool stopWorking = false;
  rw::Handle<rw::SceneObject> WaterGrow;

  void Awake() override;
  void Update() override;
  void OnDisable() override { ResetWater(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetWater();
  void PlaySoundWithSequence();
  rw::Routine PlayNextClipWhenDone(int ClipNo, bool loop);

 private:
  void MoveStraightToward(const glm::vec3& target);
};
