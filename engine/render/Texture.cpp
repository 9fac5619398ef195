/*
 * Keeps each picture in CPU memory as the master copy and mirrors it to GL on demand. Changes go
 * to the CPU copy first, then straight to GL if a live name exists; otherwise Bind sends the whole
 * picture later. Epoch_ records which context the name was made in, so a texture outlives a
 * renderer restart and gets a new name on its next Bind.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/render/GpuEpoch.h"

namespace rw {
namespace {
long long Uploaded = 0;
}

// A null `pixels` leaves the zero fill in place; otherwise exactly width * height *
// BytesPerPixel() bytes are read.
Texture::Texture(int width, int height, Format format, const uint8_t* pixels) : W_(width), H_(height), Format_(format) {
  RW_ASSERT(width > 0 && height > 0 && width <= 16384 && height <= 16384, "Texture sizes are 1..16384 pixels a side");
  Pixels_.assign(static_cast<size_t>(W_) * H_ * BytesPerPixel(), 0);
  if (pixels) std::memcpy(Pixels_.data(), pixels, Pixels_.size());
}

// A name from an earlier epoch is left alone, since the same number may now belong to another
// texture.
Texture::~Texture() {
  if (Id_ && Epoch_ == gl::Epoch()) glDeleteTextures(1, &Id_);
}

// One counter serves all textures, and reading it starts it again from zero.
long long Texture::TakeUploadedBytes() {
  long long u = Uploaded;
  Uploaded = 0;
  return u;
}

// Packs as 0xRRGGBBAA, so opaque red is 0xFF0000FF.
uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= W_ || y >= H_) return 0;
  const uint8_t* p = &Pixels_[(static_cast<size_t>(y) * W_ + x) * BytesPerPixel()];
  uint32_t a = Format_ == Format::RGBA8 ? p[3] : 255;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | a;
}

// Reads a whole picture's worth of tightly packed rows.
void Texture::SetPixels(const uint8_t* pixels) {
  std::memcpy(Pixels_.data(), pixels, Pixels_.size());
  FullDirty_ = true;
  if (Id_ && Epoch_ == gl::Epoch()) {
    UploadRect(0, 0, W_, H_);
    FullDirty_ = false;
  }
}

void Texture::UpdateRect(int x, int y, int w, int h, const uint8_t* pixels, int stride) {
  int bpp = BytesPerPixel();
  // Clips to the texture while `pixels` still refers to the unclipped rectangle: with x = -2 and w
  // = 5, columns 0 to 2 are written from source columns 2 to 4.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, W_), y1 = std::min(y + h, H_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row)
    std::memcpy(&Pixels_[(static_cast<size_t>(row) * W_ + x0) * bpp],
                pixels + static_cast<size_t>(row - y) * stride + static_cast<size_t>(x0 - x) * bpp,
                static_cast<size_t>(x1 - x0) * bpp);
  // Without a live GL name the whole picture goes up on first use anyway.
  if (Id_ && Epoch_ == gl::Epoch() && !FullDirty_) UploadRect(x0, y0, x1 - x0, y1 - y0);
}

// Needs a live Id_ and leaves the texture bound. The row length makes GL step by whole picture
// rows while it reads a narrower rectangle.
void Texture::UploadRect(int x, int y, int w, int h) {
  int bpp = BytesPerPixel();
  glBindTexture(GL_TEXTURE_2D, Id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, W_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, Format_ == Format::RGBA8 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                  &Pixels_[(static_cast<size_t>(y) * W_ + x) * bpp]);
  // This is context-wide state; left set, it would skew later uploads of other widths.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  Uploaded += static_cast<long long>(w) * h * bpp;
}

// Returns 0, GL's name for no texture, while there is no context.
unsigned Texture::Bind() {
  int epoch = gl::Epoch();
  if (!epoch) return 0;
  if (!Id_ || Epoch_ != epoch) {
    glGenTextures(1, &Id_);
    Epoch_ = epoch;
    glBindTexture(GL_TEXTURE_2D, Id_);
    // Rows are stored top first, so GL's row 0 is the picture's top: the samplers
    // of the renderer use v = 0 at the top, matching.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, Format_ == Format::RGBA8 ? GL_RGBA8 : GL_RGB8, W_, H_, 0,
                 Format_ == Format::RGBA8 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, Pixels_.data());
    Uploaded += static_cast<long long>(Pixels_.size());
    FullDirty_ = false;
    Filter_ = !Smooth;  // force the parameters below
  } else {
    glBindTexture(GL_TEXTURE_2D, Id_);
    if (FullDirty_) {
      UploadRect(0, 0, W_, H_);
      FullDirty_ = false;
    }
  }
  // A new name must pass through here: GL's default minifying filter expects mipmaps, and this
  // texture has only level 0.
  if (Filter_ != Smooth || Wrap_ != Repeat) {
    Filter_ = Smooth;
    Wrap_ = Repeat;
    GLint f = Smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return Id_;
}

}  // namespace rw
