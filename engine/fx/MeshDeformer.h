#pragma once
// Base of the deformer components (BendDeformer, DisplacementCenter): a DeformedMesh on
// the same object runs every enabled deformer, in component order, over its rest
// vertices. Animators can drive their numbers by name (AnimatedProperties).

#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace rw {

class MeshDeformer : public Component, public AnimatedProperties {
 public:
  virtual void Deform(std::vector<glm::vec3>& vertices) const = 0;
  // Appends every parameter, so the mesh notices when one changed.
  virtual void Signature(std::vector<float>& out) const = 0;
};

}  // namespace rw
