#pragma once
// The metal squeegee: the squeegees' swipe tracker and painter, but only its model moves,
// with the common smoothing (following and resting share one velocity), and it plays its
// source as soon as it is pressed. Its frame sets the painter's ray mask to
// `EnabledLayer` before the release step, so after a release the reset's `DisabledLayer`
// holds until the next frame. It does not reset `lastMousePosition` on a press: the first
// held frame compares with where the previous stroke ended.
//
// Its own Addlayer takes a layer out of the decal's mask, silently; the rug profiles reach
// the base operation (through ATool), which adds.

#include <glm/vec3.hpp>
#include <string>

#include "game/tools/Squeegee.h"

class MetalSqueegee : public Squeegee {
  RW_COMPONENT(MetalSqueegee)

  glm::vec3 hoverPosition{0};
  float smoothTime = 0.1f;
  glm::vec3 velocity{0};

  void Update() override;

  void Addlayer(const std::string& LayerName);

 private:
  void SmoothToward(const glm::vec3& target);
};
