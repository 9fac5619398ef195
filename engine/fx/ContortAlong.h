#pragma once
// Sweeps the DeformedMesh of its object along a Spline: the rest mesh lies along +x (its
// length is its extent in x; y and z are across it) and each vertex is carried to the
// point of the path at its distance along the mesh, offset across by the path's frame.
//
// Two modes, as a stream needs them:
//   ScaleMesh(s)  the mesh at the path's start, at its own length times s.x and its
//                 width times s.y, s.z (a stream's head forming before it flows);
//   Contort(f)    the mesh stretched over the first fraction f of the path, at the width
//                 of the last ScaleMesh (the stream reaching further along its path).
// Its numbers and the spline's version are its signature, so the mesh is swept again
// only on frames where something moved.

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/fx/MeshDeformer.h"

namespace rw {

class Spline;

class ContortAlong : public MeshDeformer {
  RW_COMPONENT(ContortAlong)
  Handle<Spline> Path;

  // Takes the rest mesh's extent from the DeformedMesh of this object; call after the mesh
  // was set (a mesh of no length counts as length 0).
  void Prepare();
  float MeshLength() const { return MeshLength_; }
  void ScaleMesh(const glm::vec3& scale);
  void Contort(float fraction);
  bool Contorting() const { return Contorting_; }
  float Fraction() const { return Fraction_; }
  const glm::vec3& Scale() const { return Scale_; }

  void Deform(std::vector<glm::vec3>& vertices) const override;
  void Signature(std::vector<float>& out) const override;
  void RemapReferences(const CloneMap& map) override { map.Remap(Path); }
  // "Fraction".
  bool SetAnimatedFloat(const std::string& property, float value) override;

 private:
  float MinX_ = 0, MeshLength_ = 0;
  bool Contorting_ = false;
  float Fraction_ = 0;
  glm::vec3 Scale_{1};
};

}  // namespace rw
