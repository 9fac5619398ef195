/*
 * Places mesh vertices along a spline, taking x as distance along the path and y and z as offsets
 * across it. Prepare measures the rest mesh, ScaleMesh and Contort switch between natural length
 * and stretching, and Deform combines that state with the path. Prepare must run again after the
 * rest mesh is replaced, because Deform measures from the stored minimum x.
 */
#include "engine/fx/ContortAlong.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/Spline.h"

namespace rw {

void ContortAlong::Prepare() {
  MinX_ = 0;
  MeshLength_ = 0;
  DeformedMesh* mesh = Object().GetComponent<DeformedMesh>();
  if (!mesh || mesh->RestVertices().empty()) return;
  float lo = mesh->RestVertices().front().x, hi = lo;
  for (const glm::vec3& v : mesh->RestVertices()) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
  MinX_ = lo;
  MeshLength_ = hi - lo;
}

void ContortAlong::ScaleMesh(const glm::vec3& scale) {
  Scale_ = scale;
  Contorting_ = false;
}

void ContortAlong::Contort(float fraction) {
  Fraction_ = std::clamp(fraction, 0.0f, 1.0f);
  Contorting_ = true;
}

void ContortAlong::Deform(std::vector<glm::vec3>& vertices) const {
  const Spline* path = Path.Get();
  if (!path || path->NodeCount() < 2) return;
  const float pathLength = path->Length();
  // Length 0, measured or never prepared, would divide by zero below.
  const float meshLength = MeshLength_ > 0 ? MeshLength_ : 1.0f;
  for (glm::vec3& v : vertices) {
    const float along = v.x - MinX_;
    // Stretching a mesh of length 2 over half of a path of length 10 puts a vertex 1 from its
    // start at 1 / 2 * 0.5 * 10 = 2.5.
    const float distance = Contorting_ ? along / meshLength * Fraction_ * pathLength : along * Scale_.x;
    const SplineSample s = path->SampleAt(distance);
    // Past the path's end (a head longer than the path) the mesh goes on straight.
    const float beyond = std::max(0.0f, distance - pathLength);
    v = s.Position + s.Tangent * beyond + s.Normal * (v.y * Scale_.y) + s.Binormal * (v.z * Scale_.z);
  }
}

void ContortAlong::Signature(std::vector<float>& out) const {
  const Spline* path = Path.Get();
  out.insert(out.end(), {2.0f, Contorting_ ? 1.0f : 0.0f, Fraction_, Scale_.x, Scale_.y, Scale_.z, MinX_, MeshLength_,
                         path ? static_cast<float>(path->Version()) : -1.0f});
}

bool ContortAlong::SetAnimatedFloat(const std::string& property, float value) {
  if (property != "Fraction") return false;
  Contort(value);
  return true;
}

}  // namespace rw
