#pragma once
// Pushes the DeformedMesh of its object around a centre point (see Deformers.h). The
// pointer follower moves Center under the finger every frame, so the rug dents where it
// is touched; the limits keep the dent inside the rug.

#include "engine/fx/Deformers.h"
#include "engine/fx/MeshDeformer.h"

namespace rw {

class DisplacementCenter : public MeshDeformer {
  RW_COMPONENT(DisplacementCenter)
  glm::vec3 Center{0};  // object space
  float Radius = 1;
  float Strength = 0.1f;
  glm::vec3 Direction{0, -1, 0};
  float Falloff = 2;
  float MaxOffset = std::numeric_limits<float>::infinity();
  glm::vec3 LimitsMin{-std::numeric_limits<float>::infinity()};
  glm::vec3 LimitsMax{std::numeric_limits<float>::infinity()};

  DisplaceSettings Settings() const;
  void Deform(std::vector<glm::vec3>& vertices) const override;
  void Signature(std::vector<float>& out) const override;
  // "Strength", "Radius".
  bool SetAnimatedFloat(const std::string& property, float value) override;
};

}  // namespace rw
