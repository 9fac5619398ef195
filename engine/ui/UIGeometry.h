/*
 * Growable vertex and index buffers that a graphic fills in Populate; BuildDrawList clears and
 * reuses one instance for each graphic and appends the result to the shared draw list.
 */
#pragma once
// Triangles of one graphic in window pixels, before batching.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace rw {

struct UIGeometry {
  std::vector<Vertex2D> Vertices;
  std::vector<uint32_t> Indices;
  void Clear() {
    Vertices.clear();
    Indices.clear();
  }
  // Two triangles share the diagonal from p0 to p1, so four vertices are enough; `b` offsets the
  // indices past earlier vertices.
  void Quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, uint32_t color) {
    auto b = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, color});
    Vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
    Vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, color});
    Vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
    Indices.insert(Indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  uint32_t Vertex(glm::vec2 p, glm::vec2 uv, uint32_t color) {
    Vertices.push_back({p, uv, color});
    return static_cast<uint32_t>(Vertices.size() - 1);
  }
  // Takes indices returned by Vertex.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { Indices.insert(Indices.end(), {a, b, c}); }
};

inline uint32_t PackColor(glm::vec4 c) { return PackColor(c.r, c.g, c.b, c.a); }

}  // namespace rw
