/*
 * Shows a decoration texture on the button's own image and lays it on a hub surface on request.
 * Start converts the texture and gives the result to the image, while ChangeRespectiveTexture
 * hands the unconverted thisTexture to the surface's material.
 */
#include "game/shop/TexturePrefab.h"

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/shop/Canvasmanager.h"

void TexturePrefab::Start() {
  if (!thisTexture) return;
  ConvertTextureToSprite(ConvertToTexture2D(thisTexture));
}

rw::TexturePtr TexturePrefab::ConvertToTexture2D(const rw::TexturePtr& texture) {
  // Null and RGBA8 input come back as the same pointer, without a copy.
  if (!texture || texture->GetFormat() == rw::Texture::Format::RGBA8) return texture;
  const int w = texture->Width(), h = texture->Height();
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = texture->PixelAt(x, y);
      // Rows are stored one after another, four bytes a pixel: in a picture 4 wide, x = 1, y = 2
      // starts at byte (2 * 4 + 1) * 4 = 36.
      uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // Red is in the top byte of p. The low byte is ignored and alpha is written as 255, so the
      // copy is opaque.
      o[0] = (p >> 24) & 0xff;
      o[1] = (p >> 16) & 0xff;
      o[2] = (p >> 8) & 0xff;
      o[3] = 255;
    }
  return std::make_shared<rw::Texture>(w, h, rw::Texture::Format::RGBA8, rgba.data());
}

void TexturePrefab::ConvertTextureToSprite(const rw::TexturePtr& texture) {
  if (auto* img = Object().GetComponent<rw::Image>()) {
    img->texture = texture;
    img->color = glm::vec4(1);
  }
}

namespace {
// The k-th model of a surface (its own first, then its children's): the walls' plaster is
// their second model, the first being the brick skirting.
void SetMainTexture(rw::SceneObject* surface, size_t k, const rw::TexturePtr& texture) {
  if (!surface) return;
  std::vector<rw::MeshRenderer*> models = surface->GetComponentsInChildren<rw::MeshRenderer>(true);
  // A surface with too few models stays as it is.
  if (k >= models.size()) return;
  rw::Material& m = models[k]->OwnMaterial();
  m.MainTexture = texture;
  m.Color = glm::vec4(1);
}
}  // namespace

void TexturePrefab::ChangeRespectiveTexture() {
  Canvasmanager* hub = Canvasmanager::Instance.Get();
  if (!hub) return;
  // Values of i other than 0 and 1 change nothing.
  if (i == 1) {
    SetMainTexture(hub->Floor.Get(), 0, thisTexture);
  } else if (i == 0) {
    SetMainTexture(hub->Walls.Get(), 1, thisTexture);
  }
}
