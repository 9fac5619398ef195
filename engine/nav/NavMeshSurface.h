#pragma once
// Walkable ground for the navigation mesh: triangles in the object's local space, wound
// counter-clockwise seen from above. Scene code copies them from the floor's model.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

class NavMeshSurface : public Component {
  RW_COMPONENT(NavMeshSurface)
  std::vector<glm::vec3> Vertices;
  std::vector<uint32_t> Indices;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rw
