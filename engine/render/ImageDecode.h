#pragma once
// Pictures from encoded bytes (PNG, JPEG, GIF's first frame, BMP, TGA) as RGBA textures,
// for pictures that arrive over the network. Null for bytes that are not a picture, for
// pictures larger than MaxDecodedSide on a side, and for empty input.

#include <string_view>

#include "engine/render/Texture.h"

namespace rw {
constexpr int MaxDecodedSide = 4096;
TexturePtr DecodeImage(std::string_view bytes);
}  // namespace rw
