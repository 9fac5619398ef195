#pragma once
// A ray in world space and what a ray cast reports. Plain data, shared by the physics
// service, the camera (screen rays) and the painting service (touch painters).

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace rw {

class Collider;
class SceneObject;

struct Ray {
  glm::vec3 Origin{0};
  glm::vec3 Direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

struct RaycastHit {
  glm::vec3 Point{0};
  glm::vec3 Normal{0};
  float Distance = 0;
  Handle<Collider> HitCollider;
  Handle<SceneObject> Object;
};

// "Unlimited" ray length. Bullet needs an end point; ten kilometres is far beyond any
// scene of the game and keeps single-precision hit points exact to a millimetre.
constexpr float RayInfinity = 10000.0f;

}  // namespace rw
