#pragma once
// One decoration picture button: shows its texture, and pressing it lays the texture on
// the shop's walls (i = 0, their second material) or floor (i = 1). The choice lasts
// until the shop scene loads again.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

class TexturePrefab : public rw::Component {
  RW_COMPONENT(TexturePrefab)
  rw::TexturePtr thisTexture;
  int32_t i = 0;

  void Start() override;
  void ChangeRespectiveTexture();
  // Our textures are plain RGBA already; an RGB one is copied into RGBA.
  static rw::TexturePtr ConvertToTexture2D(const rw::TexturePtr& texture);
  void ConvertTextureToSprite(const rw::TexturePtr& texture);
};
