/*
 * Turns the premultiplied float canvas into straight-alpha bytes, and supplies zeroed RGBA images.
 */
#include "content/art/ArtCanvas.h"

#include <algorithm>

namespace content::art {

std::shared_ptr<rw::PaintImage> BlankImage(int width, int height) {
  auto img = std::make_shared<rw::PaintImage>();
  img->Width = width;
  img->Height = height;
  img->Pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return img;
}

std::shared_ptr<rw::PaintImage> Canvas::ToImage(Rgb empty) const {
  auto img = BlankImage(W, H);
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const uint8_t er = byte(empty.R), eg = byte(empty.G), eb = byte(empty.B);
  const size_t n = static_cast<size_t>(W) * H;
  for (size_t i = 0; i < n; ++i) {
    const float* p = &Px[i * 4];
    uint8_t* o = &img->Pixels[i * 4];
    const uint8_t a = byte(p[3]);
    // Alpha too faint to round up to 1 counts as unpainted, which also keeps the division below
    // away from zero.
    if (a == 0) {
      o[0] = er, o[1] = eg, o[2] = eb, o[3] = 0;
      continue;
    }
    // Undoes the premultiplying: red 0.25 at alpha 0.5 becomes 0.5, stored as 128.
    const float inv = 1.0f / p[3];
    o[0] = byte(p[0] * inv), o[1] = byte(p[1] * inv), o[2] = byte(p[2] * inv), o[3] = a;
  }
  return img;
}

}  // namespace content::art
