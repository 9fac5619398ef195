#pragma once
// What the interface hands the renderer each frame: indexed triangles in window pixels
// (origin top left) with texture coordinates and a colour, cut into commands that each
// name a texture and an optional clip rectangle. The renderer draws them in order, over
// the 3D scene, with one draw call per command.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace rw {

class Texture;

struct Vertex2D {
  glm::vec2 Position{0};
  glm::vec2 Uv{0};
  uint32_t Color = 0xFFFFFFFFu;  // bytes R, G, B, A in memory order
};

struct ClipRect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Enabled = false;
  bool operator==(const ClipRect& o) const {
    return Enabled == o.Enabled && (!Enabled || (X == o.X && Y == o.Y && W == o.W && H == o.H));
  }
};

struct DrawCommand2D {
  Texture* Tex = nullptr;  // null: plain colour
  uint32_t FirstIndex = 0;
  uint32_t IndexCount = 0;
  ClipRect Clip;
};

struct DrawList2D {
  std::vector<Vertex2D> Vertices;
  std::vector<uint32_t> Indices;
  std::vector<DrawCommand2D> Commands;
  void Clear() {
    Vertices.clear();
    Indices.clear();
    Commands.clear();
  }
};

inline uint32_t PackColor(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
  return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace rw
