#pragma once
// What the two rotary machines share: the hold step that aims the whole machine at the
// point under the finger, and the glide that moves the whole tool object (not only its
// model) there.

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace RotaryGlide {
// Casts the pointer ray; over the rug ("Dirt") or the floor ("Floor") the machine aims at
// the touched point + `modelHeight`, and its pad effect shows exactly over the rug. Any
// other tag, or no hit, changes nothing.
void Follow(const glm::vec3& modelHeight, glm::vec3& targetPosition, const rw::Handle<rw::SceneObject>& particle);
// One smoothing step of `tool` toward `target`.
void Step(rw::SceneObject& tool, const glm::vec3& target, glm::vec3& velocity, float smoothTime);
}  // namespace RotaryGlide
