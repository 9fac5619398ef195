#pragma once
// Draws a mesh with a material at its object's transform, while the object is active
// and the component enabled. Copies share the mesh and material.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rw {

class MeshRenderer : public Component {
  RW_COMPONENT(MeshRenderer)
  MeshPtr SharedMesh;
  MaterialPtr SharedMaterial;
  bool CastShadows = true;
  bool ReceiveShadows = true;

  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : SharedMesh(std::move(mesh)), SharedMaterial(std::move(material)) {}
  // A material of this renderer's own, copied from the shared one on first use, for
  // per-object colour changes without touching other objects.
  Material& OwnMaterial();

 private:
  bool OwnsMaterial_ = false;
};

}  // namespace rw
