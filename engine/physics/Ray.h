#pragma once
// What a ray cast reports (the ray itself is engine/core/Ray.h). Plain data, shared by the physics
// service, the camera (screen rays) and the painting service (touch painters).

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Ray.h"

namespace rw {

class Collider;
class SceneObject;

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
