#pragma once
// A rug handle (a bone of the fringe) that dips under the finger: while the pointer is
// held over the handle's own collider, the handle follows the finger by at most 0.02 from
// its resting x and z and drops to a height of -0.02; it snaps back to rest when the
// finger lifts or leaves it.
//
// The pointer is over the handle when the ray from the main camera through it crosses
// the handle's collider, whatever lies in front (a tool model hovering over the fringe
// does not hide the handle from the finger). Needs a solid collider on its own object;
// on a layer the tools' pointer ray ignores, it does not catch the tools' rays either.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class RugBones : public rw::Component {
  RW_COMPONENT(RugBones)

  glm::vec3 originalPosition{0};
  bool isMouseOver = false;

  void Start() override;
  void Update() override;

  void OnMouseEnter();
  void OnMouseExit();

  // Largest step from the resting x and z; the dipped height.
  static constexpr float Reach = 0.02f;
  static constexpr float DipHeight = -0.02f;

 private:
  bool PointerOverCollider() const;
  bool PointerWorldPoint(glm::vec3& out) const;
};
