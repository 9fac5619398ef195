#include "content/art/RugPictures.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

// Integer hash noise: cheap, repeatable, no tables.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Noise(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth value noise at a cell size, for soft dirt.
float Smooth(float x, float y, float cell, uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed), c = Noise(ix, iy + 1, seed),
              d = Noise(ix + 1, iy + 1, seed);
  return (a + (b - a) * s(tx)) + ((c + (d - c) * s(tx)) - (a + (b - a) * s(tx))) * s(ty);
}

float Fbm(float x, float y, float cell, uint32_t seed) {
  return 0.55f * Smooth(x, y, cell, seed) + 0.3f * Smooth(x, y, cell / 2, seed + 1) +
         0.15f * Smooth(x, y, cell / 4, seed + 2);
}

[[maybe_unused]] RugColor PaletteAt(const RugLook& look, size_t i) {
  if (look.Palette.empty()) return {0.6f, 0.3f, 0.2f};
  return look.Palette[i % look.Palette.size()];
}

void Put(rw::PaintImage& img, int x, int y, float r, float g, float b, float a) {
  uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
  p[0] = static_cast<uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255.0f + 0.5f);
  p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::shared_ptr<rw::PaintImage> Blank(int w, int h) {
  auto img = std::make_shared<rw::PaintImage>();
  img->Width = w;
  img->Height = h;
  img->Pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

float Inside(const RugRect& r, float u, float v) {
  if (r.W <= 0 || r.H <= 0) return 0;
  const float dx = (u - (r.X + r.W / 2)) / (r.W / 2), dy = (v - (r.Y + r.H / 2)) / (r.H / 2);
  const float d = dx * dx + dy * dy;
  return d >= 1 ? 0.0f : 1.0f - d * d;
}

}  // namespace

std::shared_ptr<rw::PaintImage> DirtPicture(const RugLook& look, const RugDirtLayer& layer, int width, int height,
                                            uint32_t seed) {
  auto img = Blank(width, height);
  const auto patches = look.Stains.find(layer.Over);
  const bool overStains = !layer.Over.empty() && patches != look.Stains.end();
  const float cell = layer.Kind == "dust" ? width / 10.0f : layer.Kind == "mildew" ? width / 40.0f : width / 6.0f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      float cover = 1.0f;
      if (overStains) {
        cover = 0;
        for (const RugRect& r : patches->second) cover = std::max(cover, Inside(r, u, v));
      }
      if (cover <= 0) continue;
      const float n = Fbm(static_cast<float>(x), static_cast<float>(y), cell, seed);
      float a = std::clamp((n - (1.0f - layer.Amount) * 0.8f) * 2.2f, 0.0f, 1.0f) * cover;
      if (layer.Kind == "dust") a = 0.35f + 0.45f * n;
      if (layer.Kind == "odour") a = 0.18f + 0.22f * n;
      a *= cover;
      const float shade = 0.85f + 0.3f * Noise(x, y, seed + 3);
      Put(*img, x, y, layer.Color.R * shade, layer.Color.G * shade, layer.Color.B * shade, a);
    }
  return img;
}

std::shared_ptr<rw::PaintImage> FloorDirt(int width, int height, uint32_t seed) {
  auto img = Blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      const float edge = std::min({u, 1 - u, v, 1 - v}) * 4.0f;
      const float n = Fbm(static_cast<float>(x), static_cast<float>(y), width / 8.0f, seed);
      Put(*img, x, y, 0.32f, 0.25f, 0.18f, std::clamp(edge, 0.0f, 1.0f) * std::clamp(n * 1.4f - 0.4f, 0.0f, 0.8f));
    }
  return img;
}

}  // namespace content::art
