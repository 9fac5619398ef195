#include "game/session/PaintedSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"

void PaintedSurface::Awake() {
  auto* paintable = Object().GetComponent<rw::PaintableTexture>();
  auto* renderer = Object().GetComponent<rw::MeshRenderer>();
  if (!paintable || !renderer) return;
  const rw::PaintLayer& layer = paintable->Layer();
  Texture_ = std::make_shared<rw::Texture>(layer.Width(), layer.Height());
  rw::Material& m = renderer->OwnMaterial();
  m.MainTexture = Texture_;
  // The plane's v runs from its far end; painting rows start at the near end (local -Z).
  m.TextureScale = {1, -1};
  m.TextureOffset = {0, 1};
  paintable->SetUploadCallback([texture = Texture_](int x, int y, int w, int h, const uint8_t* data, int stride) {
    texture->UpdateRect(x, y, w, h, data, stride);
  });
}
