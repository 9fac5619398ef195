/*
 * Gives the renderer a private mesh whose original positions become the deformer's rest shape,
 * then copies deformed positions back whenever the deformer's version changes.
 */
#include "game/look/DeformedMeshSync.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/render/MeshRenderer.h"

void DeformedMeshSync::Awake() {
  auto* renderer = Object().GetComponent<rw::MeshRenderer>();
  auto* deformed = Object().GetComponent<rw::DeformedMesh>();
  if (!renderer || !renderer->SharedMesh || !deformed) return;
  // Writing positions into the shared mesh would bend every other object drawn with it.
  Own_ = std::make_shared<rw::Mesh>();
  Own_->Name = renderer->SharedMesh->Name;
  Own_->Vertices = renderer->SharedMesh->Vertices;
  Own_->Indices = renderer->SharedMesh->Indices;
  renderer->SharedMesh = Own_;
  std::vector<glm::vec3> rest;
  rest.reserve(Own_->Vertices.size());
  for (const auto& v : Own_->Vertices) rest.push_back(v.Position);
  deformed->SetRestVertices(std::move(rest));
}

void DeformedMeshSync::LateUpdate() {
  auto* deformed = Object().GetComponent<rw::DeformedMesh>();
  if (!Own_ || !deformed) return;
  deformed->Refresh();
  if (deformed->Version() == Version_) return;
  // Recorded before the size check, so a result with the wrong vertex count is skipped until the
  // version changes again.
  Version_ = deformed->Version();
  const auto& v = deformed->Vertices();
  if (v.size() != Own_->Vertices.size()) return;
  for (size_t i = 0; i < v.size(); ++i) Own_->Vertices[i].Position = v[i];
  Own_->MarkChanged();
}
