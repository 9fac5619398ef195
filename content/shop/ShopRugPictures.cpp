#include "content/shop/ShopRugPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/art/RugPictures.h"
#include "engine/render/Texture.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/ShopPictures.h"

namespace content {
namespace {
// Small pictures: a rug's card is at most a few hundred pixels on screen.
constexpr float TexelsPerMetre = 48.0f;

rw::TexturePtr ToTexture(const rw::PaintImage& img) {
  auto t = std::make_shared<rw::Texture>(img.Width, img.Height, rw::Texture::Format::RGBA8, img.Pixels.data());
  return t;
}

// Dirt over the pattern, each layer blended by its alpha.
void Blend(rw::PaintImage& base, const rw::PaintImage& over) {
  if (over.Width != base.Width || over.Height != base.Height) return;
  for (size_t p = 0; p < base.Pixels.size(); p += 4) {
    const float a = over.Pixels[p + 3] / 255.0f;
    for (int c = 0; c < 3; ++c)
      base.Pixels[p + c] = static_cast<uint8_t>(std::lround(base.Pixels[p + c] * (1 - a) + over.Pixels[p + c] * a));
  }
}
}  // namespace

void PaintShopRugPictures() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  // The tutorial rug too: the city's job panel shows it during the tutorial.
  std::vector<const CarpetToolLayerHandlers*> rugs;
  for (const auto& r : player->Rugs) rugs.push_back(r.Get());
  rugs.push_back(player->TutorialRug.Get());
  for (const CarpetToolLayerHandlers* rug : rugs) {
    const CarpetHandler* surface = rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
    if (!surface || surface->DirtyRugImage.empty() || ShopPictures::Find(surface->DirtyRugImage)) continue;
    const RugLook& look = surface->Look;
    const int w = std::max(16, static_cast<int>(std::lround(look.Width * TexelsPerMetre)));
    const int h = std::max(16, static_cast<int>(std::lround(look.Length * TexelsPerMetre)));
    // The rug templates are seeded from their names, "Rug<position>".
    const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(rug->Object().Name()) & 0x7fffffff);
    std::shared_ptr<rw::PaintImage> clean = art::RugPattern(look, w, h, seed);
    rw::PaintImage dirty = *clean;
    for (size_t s = 0; s < look.Dirt.size(); ++s)
      Blend(dirty, *art::DirtPicture(look, look.Dirt[s], w, h, seed * 31u + static_cast<uint32_t>(s)));
    ShopPictures::Put(surface->DirtyRugImage, ToTexture(dirty));
    ShopPictures::Put(ShopPictures::CleanedName(surface->DirtyRugImage), ToTexture(*clean));
  }
}

}  // namespace content
