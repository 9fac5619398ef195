#pragma once
// A picture on the GPU with a CPU copy: RGBA8 (or RGB8 for frame captures). Painting
// code changes a rectangle of it with UpdateRect, which copies into the CPU image and
// uploads only that rectangle, so a stroke costs its own size, not the texture's.
// Textures can be made before the renderer starts (tests, start-up content); they
// upload when first drawn.

#include <cstdint>
#include <memory>
#include <vector>

namespace rw {

class Texture {
 public:
  enum class Format { RGBA8, RGB8 };
  // `pixels` are tightly packed rows, top row first; null leaves the picture transparent black.
  Texture(int width, int height, Format format = Format::RGBA8, const uint8_t* pixels = nullptr);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return W_; }
  int Height() const { return H_; }
  Format GetFormat() const { return Format_; }
  int BytesPerPixel() const { return Format_ == Format::RGBA8 ? 4 : 3; }

  // Replaces the rectangle (x, y, w, h) (top-left origin) with `pixels`, rows `stride`
  // bytes apart, in this texture's format. Parts outside the texture are dropped.
  void UpdateRect(int x, int y, int w, int h, const uint8_t* pixels, int stride);
  void SetPixels(const uint8_t* pixels);
  const std::vector<uint8_t>& Pixels() const { return Pixels_; }
  // RGBA of one pixel of the CPU copy (alpha 255 for RGB textures).
  uint32_t PixelAt(int x, int y) const;

  bool Smooth = true;   // linear filtering; false for crisp pixel art
  bool Repeat = false;  // wrap instead of clamping at the edges

  // Renderer side: the GL name with every pending change uploaded.
  unsigned Bind();
  // How many bytes went to the GPU since the last call (for benchmarks and tests).
  static long long TakeUploadedBytes();

 private:
  void UploadRect(int x, int y, int w, int h);
  int W_, H_;
  Format Format_;
  std::vector<uint8_t> Pixels_;
  unsigned Id_ = 0;
  int Epoch_ = 0;
  bool Filter_ = true, Wrap_ = false;
  bool FullDirty_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rw
