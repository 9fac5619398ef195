// Writes a contact sheet of the shipped rugs for looking at: for each rug its clean
// pattern, the pattern under every dirt layer, and the same with a cleaned swath, on
// floor boards with the floor grime around.
//   rug_sheet OUT.png [HEIGHT]          every rug, HEIGHT texels along each rug
//   rug_sheet OUT.png HEIGHT RUG        one rug (index, or "tutorial"): pattern, each layer alone, all
//   rug_sheet OUT.png HEIGHT floor      the floor grime patch with a rug on it
// The PNGs are for eyes only; they are not part of the build's outputs.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/art/RugPictures.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

struct Sheet {
  int W, H;
  std::vector<uint8_t> Px;
  Sheet(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h * 3) {
    // Honey floor boards.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int board = y / 48;
        const float seam = (y % 48 == 0) ? 0.6f : 1.0f;
        const float grain = 0.92f + 0.08f * std::sin(x * 0.05f + board * 1.7f + std::sin(x * 0.011f) * 3);
        uint8_t* p = &Px[(static_cast<size_t>(y) * w + x) * 3];
        p[0] = static_cast<uint8_t>(196 * grain * seam), p[1] = static_cast<uint8_t>(150 * grain * seam),
        p[2] = static_cast<uint8_t>(96 * grain * seam);
      }
  }
  void Blend(const rw::PaintImage& img, int ox, int oy, bool (*keep)(int, int, int, int) = nullptr) {
    for (int y = 0; y < img.Height; ++y)
      for (int x = 0; x < img.Width; ++x) {
        if (keep && !keep(x, y, img.Width, img.Height)) continue;
        const int sx = ox + x, sy = oy + y;
        if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
        const uint8_t* s = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
        uint8_t* d = &Px[(static_cast<size_t>(sy) * W + sx) * 3];
        const float a = s[3] / 255.0f;
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(s[c] * a + d[c] * (1 - a) + 0.5f);
      }
  }
  void Grey(int ox, int oy, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* d = &Px[(static_cast<size_t>(oy + y) * W + ox + x) * 3];
        const uint8_t v = ((x / 16 + y / 16) % 2) ? 120 : 135;
        d[0] = d[1] = d[2] = v;
      }
  }
};

// The cleaned swath: a diagonal band across the rug where a tool has erased the dirt.
bool Dirty(int x, int y, int w, int h) {
  const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
  return std::fabs(u - v * 0.8f - 0.1f) > 0.12f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rug_sheet OUT.png [HEIGHT] [RUG]\n");
    return 2;
  }
  const int height = argc > 2 ? std::atoi(argv[2]) : 400;
  auto loaded = content::LoadGameData(content::DefaultContentDir());
  if (!loaded.Data) {
    std::fprintf(stderr, "rug_sheet: %s\n", loaded.Error.c_str());
    return 1;
  }
  std::vector<const content::RugData*> rugs;
  for (const auto& r : loaded.Data->Rugs) rugs.push_back(&r);
  rugs.push_back(&loaded.Data->TutorialRug);

  const int gap = 24;
  if (argc > 3 && std::string(argv[3]) == "floor") {
    // The floor patch alone on the boards, twice the rug's size, with a rug in the middle.
    const RugLook& look = rugs.front()->Look;
    const int w = static_cast<int>(std::lround(height * look.Width / look.Length));
    Sheet sheet(2 * w + 2 * gap + height, 2 * height);
    sheet.Blend(*content::art::FloorDirt(2 * w + height, 2 * height - 2 * gap, 3), gap, gap);
    sheet.Blend(*content::art::RugPattern(look, w, height, 1), gap + (2 * w + height) / 2 - w / 2, height / 2);
    return stbi_write_png(argv[1], sheet.W, sheet.H, 3, sheet.Px.data(), sheet.W * 3) ? 0 : 1;
  }
  if (argc > 3) {
    const std::string which = argv[3];
    const content::RugData* rug = which == "tutorial" ? rugs.back() : rugs.at(std::stoul(which));
    const RugLook& look = rug->Look;
    const int w = static_cast<int>(std::lround(height * look.Width / look.Length));
    const int cols = 2 + static_cast<int>(look.Dirt.size());
    Sheet sheet(gap + cols * (w + gap), height + 2 * gap);
    auto pattern = content::art::RugPattern(look, w, height, 1);
    sheet.Blend(*pattern, gap, gap);
    for (size_t i = 0; i < look.Dirt.size(); ++i) {
      const int ox = gap + static_cast<int>(i + 1) * (w + gap);
      sheet.Grey(ox, gap, w, height);
      sheet.Blend(*content::art::DirtPicture(look, look.Dirt[i], w, height, 1 + static_cast<uint32_t>(i)), ox, gap);
    }
    const int ox = gap + (cols - 1) * (w + gap);
    sheet.Blend(*pattern, ox, gap);
    for (size_t i = 0; i < look.Dirt.size(); ++i)
      sheet.Blend(*content::art::DirtPicture(look, look.Dirt[i], w, height, 1 + static_cast<uint32_t>(i)), ox, gap,
                  Dirty);
    return stbi_write_png(argv[1], sheet.W, sheet.H, 3, sheet.Px.data(), sheet.W * 3) ? 0 : 1;
  }

  // Every rug: clean | dirty with a cleaned swath, rugs side by side in two rows.
  std::vector<int> widths;
  int total = gap;
  for (const auto* r : rugs) {
    widths.push_back(static_cast<int>(std::lround(height * r->Look.Width / r->Look.Length)));
    total += 2 * widths.back() + 2 * gap;
  }
  const int perRow = (static_cast<int>(rugs.size()) + 1) / 2;
  int rowW = gap, best = 0;
  for (size_t i = 0; i < rugs.size(); ++i) {
    rowW += 2 * widths[i] + 2 * gap;
    if ((static_cast<int>(i) + 1) % perRow == 0 || i + 1 == rugs.size()) best = std::max(best, rowW), rowW = gap;
  }
  Sheet sheet(best, 2 * (height + 2 * gap) + gap);
  int x = gap, row = 0;
  for (size_t i = 0; i < rugs.size(); ++i) {
    const RugLook& look = rugs[i]->Look;
    const int w = widths[i];
    const int y = gap + row * (height + 2 * gap);
    auto floor = content::art::FloorDirt(w + 2 * gap, height + 2 * gap, 5 + static_cast<uint32_t>(i));
    sheet.Blend(*floor, x + w + gap - gap, y - gap);
    auto pattern = content::art::RugPattern(look, w, height, 1 + static_cast<uint32_t>(i));
    sheet.Blend(*pattern, x, y);
    sheet.Blend(*pattern, x + w + gap, y);
    for (size_t l = 0; l < look.Dirt.size(); ++l)
      sheet.Blend(*content::art::DirtPicture(look, look.Dirt[l], w, height, 100 + static_cast<uint32_t>(i * 10 + l)),
                  x + w + gap, y, Dirty);
    x += 2 * w + 2 * gap;
    if ((static_cast<int>(i) + 1) % perRow == 0) x = gap, ++row;
  }
  return stbi_write_png(argv[1], sheet.W, sheet.H, 3, sheet.Px.data(), sheet.W * 3) ? 0 : 1;
}
