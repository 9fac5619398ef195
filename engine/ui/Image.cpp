/*
 * Turns one picture into triangles for the interface. MainTexture and Populate choose their source
 * in the same order, own texture, then sprite, then atlas, so the coordinates belong to the
 * texture they are used with. Populate first settles the rectangle, then emits up to nine quads, a
 * single quad or a radial fan, depending on the type.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"

namespace rw {

Texture* Image::MainTexture() const {
  if (texture) return texture.get();
  if (sprite && sprite->Tex) return sprite->Tex;
  return Graphic::MainTexture();
}

// A `texture` that is already set still wins over the new sprite.
void Image::SetSprite(const std::string& name) {
  sprite = UIAtlas::Get().FindSprite(name);
  if (!sprite) Log::Warning("ui: no sprite named '{}' in the atlas", name);
}

void Image::Populate(UIGeometry& out, const UIRect& rect, float scale) {
  uint32_t col = PackColor(DrawColor());
  glm::vec4 uv = texture ? glm::vec4(0, 0, 1, 1) : sprite ? sprite->Uv : UIAtlas::Get().White()->Uv;
  UIRect r = rect;
  // A 200x100 rectangle with aspect 1 shrinks to 100 wide and moves 50 right, so the picture stays
  // centred.
  if (preserveAspect && (texture || sprite)) {
    float aspect = texture ? static_cast<float>(texture->Width()) / static_cast<float>(texture->Height())
                           : sprite->Size.x / std::max(sprite->Size.y, 1.0f);
    if (r.W / r.H > aspect) {
      float w = r.H * aspect;
      r.X += (r.W - w) / 2;
      r.W = w;
    } else {
      float h = r.W / aspect;
      r.Y += (r.H - h) / 2;
      r.H = h;
    }
  }
  glm::vec2 p0{r.X, r.Y}, p1{r.X + r.W, r.Y + r.H};

  if (type == ImageType::Sliced && sprite && !texture && sprite->Border != glm::vec4(0)) {
    // Borders in sprite pixels become canvas units; shrink them if the rect is small.
    glm::vec4 b = sprite->Border * scale;
    // Opposite borders shrink by one factor when they don't fit: two of 20 in a width of 30 become
    // 15 each. The middle column is then empty and the size test below skips it.
    float fx = std::min(1.0f, r.W / std::max(b.x + b.z, 1e-3f)), fy = std::min(1.0f, r.H / std::max(b.y + b.w, 1e-3f));
    b.x *= fx, b.z *= fx, b.y *= fy, b.w *= fy;
    float xs[4] = {p0.x, p0.x + b.x, p1.x - b.z, p1.x};
    float ys[4] = {p0.y, p0.y + b.y, p1.y - b.w, p1.y};
    glm::vec2 texel = glm::vec2(uv.z - uv.x, uv.w - uv.y) / sprite->Size;
    float us[4] = {uv.x, uv.x + sprite->Border.x * texel.x, uv.z - sprite->Border.z * texel.x, uv.z};
    float vs[4] = {uv.y, uv.y + sprite->Border.y * texel.y, uv.w - sprite->Border.w * texel.y, uv.w};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
          out.Quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, col);
    return;
  }
  if (type != ImageType::Filled || fillAmount >= 1) {
    out.Quad(p0, p1, {uv.x, uv.y}, {uv.z, uv.w}, col);
    return;
  }
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    // Rectangle and texture are cut by the same share, so the picture is uncovered and not
    // squeezed.
    float cut = r.W * amount, ucut = (uv.z - uv.x) * amount;
    if (fillOrigin == 0)
      out.Quad(p0, {p0.x + cut, p1.y}, {uv.x, uv.y}, {uv.x + ucut, uv.w}, col);
    else
      out.Quad({p1.x - cut, p0.y}, p1, {uv.z - ucut, uv.y}, {uv.z, uv.w}, col);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float cut = r.H * amount, vcut = (uv.w - uv.y) * amount;
    if (fillOrigin == 0)  // from the bottom up
      out.Quad({p0.x, p1.y - cut}, p1, {uv.x, uv.w - vcut}, {uv.z, uv.w}, col);
    else
      out.Quad(p0, {p1.x, p0.y + cut}, {uv.x, uv.y}, {uv.z, uv.y + vcut}, col);
    return;
  }
  // Radial: a fan from the centre to points on the rectangle's edge.
  glm::vec2 c{r.X + r.W / 2, r.Y + r.H / 2};
  auto uvOf = [&](glm::vec2 p) {
    return glm::vec2(uv.x + (p.x - r.X) / r.W * (uv.z - uv.x), uv.y + (p.y - r.Y) / r.H * (uv.w - uv.y));
  };
  auto edge = [&](float ang) {  // screen angle, 0 = right, clockwise positive (y down)
    glm::vec2 d{std::cos(ang), std::sin(ang)};
    // The nearer of the vertical and horizontal sides stops the ray. In a 200x100 rectangle at 45
    // degrees that is the horizontal one, 50 right of and 50 below the centre. The huge fallback
    // keeps a ray parallel to a side from dividing by zero.
    float tx = std::abs(d.x) > 1e-6f ? (r.W / 2) / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? (r.H / 2) / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  const float pi = glm::pi<float>();
  float start = fillOrigin == 0 ? pi / 2 : fillOrigin == 1 ? 0 : fillOrigin == 2 ? -pi / 2 : pi;
  // With y down a growing angle turns clockwise as the player sees it.
  float sweep = 2 * pi * amount * (fillClockwise ? 1.0f : -1.0f);
  // A full turn takes 64 steps and a quarter turn 16; small amounts still get two.
  int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  uint32_t centre = out.Vertex(c, uvOf(c), col);
  uint32_t prev = 0;
  for (int i = 0; i <= steps; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    glm::vec2 p = edge(a);
    uint32_t v = out.Vertex(p, uvOf(p), col);
    // A triangle needs two edge points, so the first pass only stores its vertex in `prev`.
    if (i > 0) out.Triangle(centre, prev, v);
    prev = v;
  }
}

}  // namespace rw
