#pragma once
// Bends the DeformedMesh of its object (see Deformers.h for the geometry). The rug's
// landing animates Angle from a rolled-up value to 0 and then removes this component.

#include "engine/fx/Deformers.h"
#include "engine/fx/MeshDeformer.h"

namespace rw {

class BendDeformer : public MeshDeformer {
  RW_COMPONENT(BendDeformer)
  float Angle = 0;
  int Axis = 0;
  int Up = 1;
  float From = -0.5f, To = 0.5f;

  BendSettings Settings() const { return {Angle, Axis, Up, From, To}; }
  void Deform(std::vector<glm::vec3>& vertices) const override;
  void Signature(std::vector<float>& out) const override;
  // "Angle", "From", "To".
  bool SetAnimatedFloat(const std::string& property, float value) override;
};

}  // namespace rw
