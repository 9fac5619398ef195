/*
 * Computes floor and wall pictures pixel by pixel and offers them as buttons in a strip that a
 * toggle opens and closes. One choice number ties everything together: it picks the entry in the
 * table, the pattern in Pixel and the button in the strip. Each button carries its own painted
 * texture and surface number, and a click passes control to its TexturePrefab.
 */
#include "content/shop/Decoration.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/core/World.h"
#include "game/shop/TexturePrefab.h"

namespace content {
namespace {
// Side of each square picture in pixels. 128 holds exactly four 32-pixel cells, so the tiles, the
// chequer and the leaves meet at the edges when the picture repeats.
constexpr int N = 128;

// The index of an entry is the number Pixel switches on, so both orders must change together. The
// last entry, 8, is drawn by Pixel's default case.
const DecorationChoice Choices[] = {
    {"HoneyBoards", 1}, {"WalnutBoards", 1}, {"AshBoards", 1}, {"TerracottaTiles", 1}, {"Chequer", 1},
    {"CreamPlaster", 0}, {"SageStripes", 0}, {"LeafPrint", 0}, {"RoseStripes", 0},
};

struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Gives the same value from 0 to 1 for the same cell each time, so a picture comes out alike on
// every run. The unsigned casts make the large products wrap instead of overflowing.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

Rgb Boards(int x, int y, Rgb wood) {
  const int plank = y / 16, seam = y % 16;
  // Shifts the board ends from row to row so the joints do not line up: plank 1 is shifted by 37
  // and has joints at x = 27 and 91, while plank 4 gets 148 % 128 = 20.
  const int offset = (plank * 37) % N;
  const float grain = 0.06f * std::sin((static_cast<float>(x + offset) * 0.15f) + static_cast<float>(plank) * 1.7f);
  // Hashing the 64-pixel section instead of the pixel gives a whole board one tone, from 0.9 to
  // 1.05; the grain then moves it by at most 0.06.
  const float tone = 0.9f + 0.15f * Hash(plank, (x + offset) / 64);
  Rgb c{wood.r * (tone + grain), wood.g * (tone + grain), wood.b * (tone + grain)};
  if (seam == 0 || (x + offset) % 64 == 0) c = Mix(c, {0.2f, 0.13f, 0.08f}, 0.6f);
  return c;
}

Rgb Pixel(int choice, int x, int y) {
  switch (choice) {
    case 0: return Boards(x, y, {0.72f, 0.55f, 0.37f});
    case 1: return Boards(x, y, {0.45f, 0.30f, 0.20f});
    case 2: return Boards(x, y, {0.84f, 0.74f, 0.58f});
    case 3: {
      const bool grout = x % 32 < 2 || y % 32 < 2;
      // The tile's index is hashed, not the pixel's, so a tile has one even shade between 0.92 and
      // 1.02.
      const float v = 0.92f + 0.1f * Hash(x / 32, y / 32);
      return grout ? Rgb{0.85f, 0.80f, 0.72f} : Rgb{0.78f * v, 0.40f * v, 0.28f * v};
    }
    case 4: return ((x / 32 + y / 32) % 2) ? Rgb{0.95f, 0.90f, 0.80f} : Rgb{0.30f, 0.35f, 0.40f};
    case 5: {
      const float n = 0.97f + 0.04f * Hash(x / 4, y / 4);
      return {0.95f * n, 0.90f * n, 0.80f * n};
    }
    case 6: return (x / 16) % 2 ? Rgb{0.70f, 0.78f, 0.62f} : Rgb{0.86f, 0.90f, 0.80f};
    case 7: {
      // A leaf every cell: an ellipse around a tilted axis.
      const float cx = static_cast<float>(x % 32) - 16, cy = static_cast<float>(y % 32) - 16;
      // Turns the cell's axes by 45 degrees. At (8, 8) from the centre u = 11.2 and v = 0, giving
      // 0.9 and so leaf; at (8, -8) v = -11.2 gives about 4.2, which is background.
      const float u = 0.7f * cx + 0.7f * cy, v = -0.7f * cx + 0.7f * cy;
      const bool leaf = (u * u) / 140 + (v * v) / 30 < 1;
      return leaf ? Rgb{0.35f, 0.55f, 0.35f} : Rgb{0.96f, 0.92f, 0.84f};
    }
    default: return (x / 12) % 3 == 0 ? Rgb{0.85f, 0.55f, 0.55f} : Rgb{0.97f, 0.90f, 0.86f};
  }
}
}  // namespace

int DecorationCount() { return static_cast<int>(std::size(Choices)); }
// The caller keeps choice between 0 and DecorationCount() - 1.
const DecorationChoice& Decoration(int choice) { return Choices[choice]; }

rw::TexturePtr DecorationPicture(int choice) {
  std::vector<uint8_t> px(N * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const Rgb c = Pixel(choice, x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * N + x) * 4];
      // Clamping first keeps the scaled value within a byte; the cast then drops the fraction, so
      // 0.5 becomes 127.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
      p[3] = 255;
    }
  auto t = std::make_shared<rw::Texture>(N, N, rw::Texture::Format::RGBA8, px.data());
  t->Repeat = true;
  return t;
}

void BuildDecorationStrip(rw::SceneObject* canvas, rw::Button* toggle) {
  using namespace rw;
  SceneObject* strip = UIFactory::Panel(canvas, "DecorationStrip", {0.5f, 1}, {0, -230}, {980, 130});
  auto* row = strip->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childAlignment = TextAnchor::MiddleCenter;
  for (int k = 0; k < DecorationCount(); ++k) {
    SceneObject* b = UIFactory::Element(strip, Choices[k].Name, {0, 0.5f}, {0, 0}, {96, 96});
    b->AddComponent<Image>();
    auto* pick = b->AddComponent<TexturePrefab>();
    pick->thisTexture = DecorationPicture(k);
    pick->i = Choices[k].Surface;
    Handle<TexturePrefab> h(pick);
    // The listener holds a handle, so a click after the component has gone does nothing.
    b->AddComponent<Button>()->onClick.AddListener([h] {
      if (h) h->ChangeRespectiveTexture();
    });
  }
  strip->SetActive(false);
  Handle<SceneObject> s(strip);
  toggle->onClick.AddListener([s] {
    if (s) s->SetActive(!s->ActiveSelf());
  });
}

}  // namespace content
