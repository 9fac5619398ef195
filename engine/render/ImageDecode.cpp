/*
 * Decodes a picture from memory with stb_image, checking its header first and handing four-channel
 * pixels to a Texture.
 */
#include "engine/render/ImageDecode.h"

#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 4096
#include <stb/stb_image.h>

namespace rw {

TexturePtr DecodeImage(std::string_view bytes) {
  // stb_image takes the length as an int.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels)) return nullptr;
  // Tested on the header's sizes, before the pixels are decoded.
  if (w <= 0 || h <= 0 || w > MaxDecodedSide || h > MaxDecodedSide) return nullptr;
  // The final 4 asks for RGBA whatever channels the source has.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  auto tex = std::make_shared<Texture>(w, h, Texture::Format::RGBA8, pixels);
  stbi_image_free(pixels);
  return tex;
}

}  // namespace rw
