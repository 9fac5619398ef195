#pragma once
// The vertex positions a renderer draws for a deformable mesh: the rest vertices run
// through the enabled MeshDeformer components of the same object, in component order.
// Recomputed in LateUpdate (after Update, animators and tweens moved the deformers) only
// when the rest vertices or a deformer's numbers changed; Version() grows with every
// change so the renderer uploads only then, and the deformed-mesh slot of
// ParticleDrawing.h hears of it. Removing or disabling a deformer restores the
// undeformed shape at the next LateUpdate.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

class DeformedMesh : public Component {
  RW_COMPONENT(DeformedMesh)

  void SetRestVertices(std::vector<glm::vec3> vertices);
  const std::vector<glm::vec3>& RestVertices() const { return Rest_; }
  const std::vector<glm::vec3>& Vertices() const { return Vertices_; }
  uint64_t Version() const { return Version_; }
  // Recomputes now if anything changed (LateUpdate does this every frame).
  void Refresh();

  void LateUpdate() override { Refresh(); }

 private:
  std::vector<glm::vec3> Rest_, Vertices_;
  std::vector<float> Signature_;
  bool RestChanged_ = false;
  uint64_t Version_ = 0;
};

}  // namespace rw
