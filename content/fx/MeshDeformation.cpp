/*
 * Feeds deformed vertex positions to the mesh that gets drawn and rebuilds its normals from the
 * triangles. MakeDeformable records the drawn mesh's positions, in vertex order, as the rest
 * shape; Write, once installed as the sink, puts deformed positions back by the same index. Both
 * sides therefore depend on an unchanged vertex count and order.
 */
#include "content/fx/MeshDeformation.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/ParticleDrawing.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

// A use count above 1 means someone else holds this mesh too. After the copy the count is 1, so
// later writes reuse it.
rw::Mesh& OwnMesh(rw::MeshRenderer& r) {
  if (r.SharedMesh.use_count() > 1) {
    auto copy = std::make_shared<rw::Mesh>();
    copy->Name = r.SharedMesh->Name;
    copy->Vertices = r.SharedMesh->Vertices;
    copy->Indices = r.SharedMesh->Indices;
    r.SharedMesh = std::move(copy);
  }
  return *r.SharedMesh;
}

void Write(const rw::DeformedMesh& d) {
  auto* r = d.Object().GetComponent<rw::MeshRenderer>();
  if (!r || !r->SharedMesh) return;
  const auto& positions = d.Vertices();
  // Checked before OwnMesh, so a mismatch does not cost a copy.
  if (r->SharedMesh->Vertices.size() != positions.size()) {
    rw::Log::Warning("deform: {} has {} vertices to draw but {} deformed; left as it was", d.Object().Name(),
                     r->SharedMesh->Vertices.size(), positions.size());
    return;
  }
  rw::Mesh& mesh = OwnMesh(*r);
  std::vector<glm::vec3> normals(positions.size(), glm::vec3(0));
  // An incomplete last triple is ignored: with 7 indices, triangles start at 0 and 3.
  for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
    uint32_t a = mesh.Indices[i], b = mesh.Indices[i + 1], c = mesh.Indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Area-weighted: the cross product's length is twice the triangle's area.
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    mesh.Vertices[i].Position = positions[i];
    // A vertex with no area around it keeps its old normal; normalizing a zero vector would give
    // NaN.
    if (glm::length(normals[i]) > 1e-12f) mesh.Vertices[i].Normal = glm::normalize(normals[i]);
  }
  mesh.MarkChanged();
}

}  // namespace

void InstallMeshDeformation() { rw::SetDeformedMeshSink(Write); }

rw::DeformedMesh* MakeDeformable(rw::SceneObject& object) {
  auto* r = object.GetComponent<rw::MeshRenderer>();
  if (!r || !r->SharedMesh) {
    rw::Log::Error("deform: {} has no mesh to deform", object.Name());
    return nullptr;
  }
  auto* d = object.GetComponent<rw::DeformedMesh>();
  // Calling again on the same object reuses its component and resets the rest shape.
  if (!d) d = object.AddComponent<rw::DeformedMesh>();
  std::vector<glm::vec3> rest;
  rest.reserve(r->SharedMesh->Vertices.size());
  for (const auto& v : r->SharedMesh->Vertices) rest.push_back(v.Position);
  d->SetRestVertices(std::move(rest));
  return d;
}

}  // namespace content
