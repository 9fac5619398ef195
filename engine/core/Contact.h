#pragma once
// What trigger, collision and particle callbacks carry. The physics and particle
// services fill these; the core only defines the slots so components can override them.

#include <glm/vec3.hpp>

#include <string>

#include "engine/core/Handle.h"

namespace rw {

class SceneObject;
class Component;

struct Contact {
  Handle<SceneObject> Other;       // the object of the other collider
  Handle<Component> OtherCollider;  // the other collider component, when there is one
  // Copied when the contact began, so an exit still names an object destroyed meanwhile
  // (its handle is empty by then).
  std::string OtherName;
  std::string OtherTag;
  glm::vec3 Point{0};
  glm::vec3 Normal{0};
  float StepTime = 0;  // fixed step time for trigger stay
};

// Reaches the components of the object a particle hit (Other is then that object) and
// the components of the particle system's own object (Other is the object hit).
struct ParticleHit {
  Handle<SceneObject> System;  // the particle system's object
  glm::vec3 Point{0};
  glm::vec3 Velocity{0};
  Handle<SceneObject> Other;  // the object hit
  glm::vec3 Normal{0};
};

}  // namespace rw
