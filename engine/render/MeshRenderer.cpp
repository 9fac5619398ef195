/*
 * On first use replaces the shared material with a private copy, or a default one.
 */
#include "engine/render/MeshRenderer.h"

namespace rw {
Material& MeshRenderer::OwnMaterial() {
  if (!OwnsMaterial_ || !SharedMaterial) {
    SharedMaterial = SharedMaterial ? std::make_shared<Material>(*SharedMaterial) : std::make_shared<Material>();
    OwnsMaterial_ = true;
  }
  return *SharedMaterial;
}
}  // namespace rw
