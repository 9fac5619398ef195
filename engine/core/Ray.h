#pragma once
// A ray in world space: plain data shared by the camera (screen rays), the physics
// service (ray casts) and the painting service (touch painters).

#include <glm/vec3.hpp>

namespace rw {

struct Ray {
  glm::vec3 Origin{0};
  glm::vec3 Direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace rw
