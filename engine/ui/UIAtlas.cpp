/*
 * One texture is filled from both ends: Allocate lays sprite shelves downwards from the top, and
 * AllocateGlyph lays glyph shelves upwards from the bottom, each refusing to cross into the other.
 * AddSprite and AddAlpha reserve a place, upload the pixels there and hand back the uv rectangle.
 * The atlas is built on the first Get, which also draws the built-in sprites into it. Sprites are
 * owned by the atlas, so pointers to them end with Reset.
 */
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace rw {
namespace {
std::unique_ptr<UIAtlas>& Instance() {
  static std::unique_ptr<UIAtlas> a;
  return a;
}

// Coverage of a rounded rectangle at pixel (x, y): signed distance, antialiased.
float RoundedDistance(float x, float y, float w, float h, float r) {
  // The result is negative inside, zero on the edge and positive outside. For a 64 pixel square
  // with radius 18, the centre gives -14 - 18 = -32 and the outer corner about 25.5 - 18 = 7.5.
  float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// White fill with a dark outline of `outline` pixels; tinting the image tints the fill
// and darkens the outline with it, which is the look of the game's panels.
std::vector<uint8_t> Rounded(int size, float radius, float outline, uint8_t outlineShade) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(size),
                                static_cast<float>(size), radius);
      // Alpha falls from 1 to 0 over one pixel centred on the edge: a distance of -0.5 is opaque,
      // 0 is half covered and 0.5 is clear.
      float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      // The same ramp, moved inwards by the outline's width: with an outline of 3, the shade is
      // dark down to -2.5 and white from -3.5 on.
      float inner = outline > 0 ? std::clamp(-d - outline + 0.5f, 0.0f, 1.0f) : 1.0f;
      auto shade = static_cast<uint8_t>(outlineShade + (255 - outlineShade) * inner);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = shade;
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return px;
}
}  // namespace

UIAtlas& UIAtlas::Get() {
  if (!Instance()) Instance().reset(new UIAtlas());
  return *Instance();
}

void UIAtlas::Reset() { Instance().reset(); }

UIAtlas::UIAtlas() {
  // Must be set before MakeBuiltIns: Allocate takes the glyph area as its lower limit, and at the
  // default of 0 no sprite would fit.
  GlyphY_ = Size_;
  Tex_ = std::make_unique<Texture>(Size_, Size_);
  MakeBuiltIns();
}

bool UIAtlas::Allocate(int w, int h, int& x, int& y) {
  // Shelves, with a pixel of gap so filtering never bleeds between neighbours.
  if (w + 2 > Size_) return false;
  if (ShelfX_ + w + 2 > Size_) {
    ShelfY_ += ShelfH_;
    ShelfX_ = 0;
    ShelfH_ = 0;
  }
  if (ShelfY_ + h + 2 > GlyphY_ - GlyphH_) {
    // Full_ stays set once a sprite is refused, which limits the warning to one, but a smaller
    // sprite may still be accepted later.
    if (!Full_) Log::Warning("ui: the interface atlas has no room for more sprites");
    Full_ = true;
    return false;
  }
  // The first 8x8 sprite lands at (1, 1) and uses 10 pixels of the shelf, so a 64 pixel one after
  // it starts at x 11 and raises the shelf to 66.
  x = ShelfX_ + 1;
  y = ShelfY_ + 1;
  ShelfX_ += w + 2;
  ShelfH_ = std::max(ShelfH_, h + 2);
  return true;
}

const Sprite* UIAtlas::AddSprite(const std::string& name, int w, int h, const uint8_t* rgba, glm::vec4 border) {
  int x, y;
  if (!Allocate(w, h, x, y)) return nullptr;
  Tex_->UpdateRect(x, y, w, h, rgba, w * 4);
  // Reusing the Sprite object keeps pointers handed out earlier valid. The picture itself takes a
  // new place in the texture each time.
  auto& slot = Sprites_[name];
  if (!slot) slot = std::make_unique<Sprite>();
  Sprite* s = slot.get();
  s->Name = name;
  s->Tex = Tex_.get();
  auto fs = static_cast<float>(Size_);
  s->Uv = {static_cast<float>(x) / fs, static_cast<float>(y) / fs, static_cast<float>(x + w) / fs,
           static_cast<float>(y + h) / fs};
  s->Size = {w, h};
  s->Border = border;
  return s;
}

const Sprite* UIAtlas::AddSprite(const std::string& name, const Texture& picture) {
  if (picture.GetFormat() == Texture::Format::RGBA8)
    return AddSprite(name, picture.Width(), picture.Height(), picture.Pixels().data());
  std::vector<uint8_t> rgba(static_cast<size_t>(picture.Width()) * picture.Height() * 4, 255);
  // Other formats are read as three bytes per pixel; alpha keeps the 255 it was filled with.
  for (size_t i = 0, n = static_cast<size_t>(picture.Width()) * picture.Height(); i < n; ++i)
    for (size_t k = 0; k < 3; ++k) rgba[i * 4 + k] = picture.Pixels()[i * 3 + k];
  return AddSprite(name, picture.Width(), picture.Height(), rgba.data());
}

const Sprite* UIAtlas::FindSprite(const std::string& name) const {
  auto it = Sprites_.find(name);
  return it == Sprites_.end() ? nullptr : it->second.get();
}

bool UIAtlas::AllocateGlyph(int w, int h, int& x, int& y) {
  if (w + 2 > Size_) return false;
  if (GlyphX_ + w + 2 > Size_) {
    GlyphY_ -= GlyphH_;
    GlyphX_ = 0;
    GlyphH_ = 0;
  }
  // A taller glyph may still raise the current shelf, as nothing lies above it but free space. A
  // first glyph 30 high gives top 2048 - 32 = 2016 and y 2017.
  int top = GlyphY_ - std::max(GlyphH_, h + 2);
  if (top < ShelfY_ + ShelfH_) return false;
  x = GlyphX_ + 1;
  y = GlyphY_ - (h + 2) + 1;
  GlyphX_ += w + 2;
  GlyphH_ = std::max(GlyphH_, h + 2);
  return true;
}

// The pixels stay until new glyphs overwrite them, so uv rectangles returned earlier must no
// longer be used.
void UIAtlas::ClearGlyphs() {
  GlyphX_ = 0;
  GlyphY_ = Size_;
  GlyphH_ = 0;
}

bool UIAtlas::AddAlpha(int w, int h, const uint8_t* alpha, glm::vec4& uv) {
  int x, y;
  if (w <= 0 || h <= 0 || !AllocateGlyph(w, h, x, y)) return false;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  // White pixels with coverage as alpha let the vertex colour decide the letter's colour.
  for (int i = 0; i < w * h; ++i) px[static_cast<size_t>(i) * 4 + 3] = alpha[i];
  Tex_->UpdateRect(x, y, w, h, px.data(), w * 4);
  auto fs = static_cast<float>(Size_);
  uv = {static_cast<float>(x) / fs, static_cast<float>(y) / fs, static_cast<float>(x + w) / fs,
        static_cast<float>(y + h) / fs};
  return true;
}

void UIAtlas::MakeBuiltIns() {
  std::vector<uint8_t> white(8 * 8 * 4, 255);
  White_ = AddSprite("White", 8, 8, white.data());
  // Keep the white sprite's uv inside its pixels so edges never sample the gap.
  const_cast<Sprite*>(White_)->Uv += glm::vec4(2, 2, -2, -2) / static_cast<float>(Size_);

  auto panel = Rounded(64, 18, 3, 70);
  // The 24 pixel border exceeds the radius of 18, so the curved corners lie wholly in the parts
  // that do not stretch.
  AddSprite("Panel", 64, 64, panel.data(), glm::vec4(24));
  auto flat = Rounded(64, 18, 0, 255);
  AddSprite("PanelFlat", 64, 64, flat.data(), glm::vec4(24));
  auto button = Rounded(48, 14, 2.5f, 60);
  AddSprite("Button", 48, 48, button.data(), glm::vec4(18));
  auto pill = Rounded(48, 24, 0, 255);
  AddSprite("Pill", 48, 48, pill.data(), glm::vec4(23, 23, 23, 23));
  // A radius of half the size turns the rounded square into a circle.
  auto circle = Rounded(64, 32, 0, 255);
  AddSprite("Circle", 64, 64, circle.data());
  // The inside is filled white, so this is a disc with a dark rim 5 pixels wide.
  auto ring = Rounded(64, 32, 5, 70);
  AddSprite("Ring", 64, 64, ring.data());

  // A check mark: two thick antialiased strokes.
  const int n = 48;
  std::vector<uint8_t> check(static_cast<size_t>(n) * n * 4, 255);
  auto segDist = [](float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    // Clamping to the segment's ends measures from the nearest end point beyond them, which rounds
    // the stroke's tips.
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      float d = std::min(segDist(fx, fy, 9, 25, 20, 36), segDist(fx, fy, 20, 36, 40, 12));
      // Opaque up to 3.5 pixels from the centre line and clear at 4.5, so strokes are about 8
      // pixels wide.
      check[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(std::clamp(4.5f - d, 0.0f, 1.0f) * 255);
    }
  AddSprite("Check", n, n, check.data());

  // Soft drop shadow under panels.
  std::vector<uint8_t> shadow(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 64, 64, 28);
      // Alpha rises from 0 at the edge to full 12 pixels inside; 6 pixels in, it is 127.
      shadow[(static_cast<size_t>(y) * 64 + x) * 4 + 3] =
          static_cast<uint8_t>(std::clamp(-d / 12.0f, 0.0f, 1.0f) * 255);
    }
  AddSprite("Shadow", 64, 64, shadow.data(), glm::vec4(30));
}

}  // namespace rw
