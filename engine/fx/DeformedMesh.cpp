/*
 * Rebuilds the drawn vertices from the rest vertices whenever these or the enabled deformers'
 * signatures change, then tells the sink.
 */
#include "engine/fx/DeformedMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/MeshDeformer.h"
#include "engine/fx/ParticleDrawing.h"

namespace rw {

void DeformedMesh::SetRestVertices(std::vector<glm::vec3> vertices) {
  Rest_ = std::move(vertices);
  RestChanged_ = true;
  Refresh();
}

void DeformedMesh::Refresh() {
  std::vector<const MeshDeformer*> deformers;
  std::vector<float> signature;
  for (MeshDeformer* d : Object().GetComponents<MeshDeformer>()) {
    if (!d->Enabled()) continue;
    deformers.push_back(d);
    d->Signature(signature);
  }
  // A disabled deformer adds nothing to the signature, so switching one off normally differs from
  // the stored list and triggers a rebuild.
  if (!RestChanged_ && signature == Signature_) return;
  Signature_ = std::move(signature);
  RestChanged_ = false;
  Vertices_ = Rest_;
  for (const MeshDeformer* d : deformers) d->Deform(Vertices_);
  // Raised before the sink runs, so the sink already sees the new version.
  ++Version_;
  if (const DeformedMeshSink& sink = GetDeformedMeshSink()) sink(*this);
}

}  // namespace rw
