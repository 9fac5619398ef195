#pragma once
// Moves its object over the ground plane while a finger is held: each frame by moveSpeed
// times how far the finger is from where it went down (in fractions of the screen), so a
// finger held still away from that point keeps the object moving; the object stays in the
// box xClampMin..xClampMax, zClampMin..zClampMax and keeps its height.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class SwipeMovement : public rw::Component {
  RW_COMPONENT(SwipeMovement)

  float moveSpeed = 5;
  float xClampMin = -20, xClampMax = -10;
  float zClampMin = -67, zClampMax = -47;
  glm::vec2 touchStartPos{0}, touchEndPos{0};

  void Update() override;
};
