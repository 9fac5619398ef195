/*
 * Boxes a fixture in world space for the mesh cut, and asks for a rebuild when one comes or goes.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/nav/NavService.h"

namespace rw {

NavBox NavMeshObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  NavBox b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of `i` pick the x, y and z side: 5 gives (+, -, +).
    const glm::vec3 corner = Center + 0.5f * Size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec3 w = t.TransformPoint(corner);
    b.Min = glm::min(b.Min, w);
    b.Max = glm::max(b.Max, w);
  }
  return b;
}

void NavMeshObstacle::OnEnable() { NavService::Current().MarkDirty(); }
void NavMeshObstacle::OnDisable() { NavService::Current().MarkDirty(); }

}  // namespace rw
