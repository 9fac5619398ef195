#pragma once
// A fixture nobody walks through (a counter, a stand, a shelf): a box of `Size` around
// `Center` in the object's local space, cut out of the navigation mesh with the agents'
// radius around it. Moving one does not rebuild the mesh; switching it off or on does.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavTypes.h"

namespace rw {

class NavMeshObstacle : public Component {
  RW_COMPONENT(NavMeshObstacle)
  glm::vec3 Center{0};
  glm::vec3 Size{1};

  // The world-space box around the transformed corners.
  NavBox WorldBox() const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rw
