#pragma once
// Shows the deformed shape of its object's DeformedMesh (bend, displacement) through the
// object's MeshRenderer: the renderer gets a mesh of its own, whose positions follow the
// deformed vertices whenever they change. Normals are kept: deformations here are gentle
// curls and dents, and lighting them flat costs nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

class DeformedMeshSync : public rw::Component {
  RW_COMPONENT(DeformedMeshSync)
  DeformedMeshSync() = default;
  DeformedMeshSync(const DeformedMeshSync& o) : rw::Component(o) {}

  void Awake() override;
  void LateUpdate() override;

 private:
  rw::MeshPtr Own_;
  uint64_t Version_ = 0;
};
