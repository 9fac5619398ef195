#pragma once
// A picture for images: a rectangle of a texture (usually the interface atlas) with
// optional nine-slice borders, so rounded panels stretch without blurring corners.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace rw {
class Texture;

struct Sprite {
  std::string Name;
  Texture* Tex = nullptr;
  glm::vec4 Uv{0, 0, 1, 1};  // u0, v0 (top left), u1, v1
  glm::vec2 Size{0};         // pixels
  glm::vec4 Border{0};       // left, top, right, bottom in pixels; zero: not sliced
};
}  // namespace rw
