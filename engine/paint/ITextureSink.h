#pragma once
// Where a paintable texture sends the pixels that changed: the renderer implements it
// and copies the rectangle into its GPU texture. Called once per frame per texture at
// most, after painting and fades, with the union of everything that changed.
// `data` points at the rectangle's top-left pixel inside the whole layer, so rows are
// `strideBytes` apart (the layer's width * 4). A new sink first receives the whole layer.

#include <cstdint>
#include <functional>

namespace rw {

class ITextureSink {
 public:
  virtual ~ITextureSink() = default;
  virtual void UploadRect(int x, int y, int width, int height, const uint8_t* data, int strideBytes) = 0;
};

using TextureUploadFn = std::function<void(int x, int y, int width, int height, const uint8_t* data, int strideBytes)>;

}  // namespace rw
