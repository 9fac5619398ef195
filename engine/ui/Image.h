#pragma once
// A picture, or a plain colour when it has none. Filled images show `fillAmount` (0..1)
// of themselves: horizontally, vertically or as a radial sweep; sliced ones stretch the
// middle of a nine-slice sprite and keep its corners. `texture` shows a whole texture
// of its own instead of a sprite (frame captures, painted previews).

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace rw {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left (where the sweep starts).
class Image : public Graphic {
  RW_COMPONENT(Image)
  const Sprite* sprite = nullptr;
  TexturePtr texture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  Texture* MainTexture() const override;
  void Populate(UIGeometry& out, const UIRect& r, float scale) override;
  // Sets the sprite by atlas name; unknown names log a warning and show plain colour.
  void SetSprite(const std::string& name);
};

}  // namespace rw
