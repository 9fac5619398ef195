#pragma once
// Makes a mark over a house float up and down, so a waiting job catches the eye on a busy
// map. Only the height changes, around where the mark stood when it woke.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class MarkBob : public rw::Component {
  RW_COMPONENT(MarkBob)

  float Amplitude = 0.25f;  // world units up and down
  float Period = 1.6f;      // seconds for one rise and fall
  float Phase = 0;          // seconds ahead, so neighbouring marks do not move as one

  void Awake() override;
  void Update() override;

 private:
  glm::vec3 Base_{0};
};
