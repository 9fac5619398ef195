#pragma once
// A float picture the generators paint into before it becomes an RGBA8 PaintImage.
// Colour is kept premultiplied so overlapping splashes and particles blend like paint;
// where nothing was painted the export writes the layer's own colour at alpha 0, so the
// texture filter never pulls a dark fringe into the edge of a stain.

#include <memory>
#include <vector>

#include "engine/paint/PaintImage.h"
#include "game/session/RugLook.h"

namespace content::art {

struct Rgb {
  float R = 0, G = 0, B = 0;
};
inline Rgb ToRgb(const RugColor& c) { return {c.R, c.G, c.B}; }
inline Rgb operator*(Rgb c, float s) { return {c.R * s, c.G * s, c.B * s}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.R + b.R, a.G + b.G, a.B + b.B}; }
inline Rgb MixRgb(Rgb a, Rgb b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}
inline float Luma(Rgb c) { return 0.299f * c.R + 0.587f * c.G + 0.114f * c.B; }

class Canvas {
 public:
  Canvas(int width, int height) : W(width), H(height), Px(static_cast<size_t>(width) * height * 4, 0.0f) {}
  int Width() const { return W; }
  int Height() const { return H; }

  // Paint colour c with opacity a over what is there.
  void Over(int x, int y, Rgb c, float a) {
    if (a <= 0) return;
    float* p = &Px[(static_cast<size_t>(y) * W + x) * 4];
    const float k = 1.0f - a;
    p[0] = c.R * a + p[0] * k;
    p[1] = c.G * a + p[1] * k;
    p[2] = c.B * a + p[2] * k;
    p[3] = a + p[3] * k;
  }
  float AlphaAt(int x, int y) const { return Px[(static_cast<size_t>(y) * W + x) * 4 + 3]; }
  // Scale what is there (a mask applied after painting).
  void Fade(int x, int y, float keep) {
    float* p = &Px[(static_cast<size_t>(y) * W + x) * 4];
    p[0] *= keep, p[1] *= keep, p[2] *= keep, p[3] *= keep;
  }

  std::shared_ptr<rw::PaintImage> ToImage(Rgb empty) const;

 private:
  int W, H;
  std::vector<float> Px;
};

std::shared_ptr<rw::PaintImage> BlankImage(int width, int height);

}  // namespace content::art
