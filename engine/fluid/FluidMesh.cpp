/*
 * Builds the fluid's meshes by value as indexed triangle lists, keeping no state between calls.
 * The quads are written out as constants. Sphere and Dome check their counts, then share Cap,
 * which lays out a grid of vertices and joins neighbouring rows.
 */
#include "engine/fluid/FluidMesh.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace rw {

FluidMesh FluidMesh::Quad() {
  FluidMesh m;
  m.Vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.Indices = {0, 1, 2, 2, 3, 0};
  return m;
}

namespace {
// Rings from the pole down to `extent` x pi.
FluidMesh Cap(int rings, int segments, float extent) {
  FluidMesh m;
  const float pi = 3.14159265358979f;
  for (int r = 0; r <= rings; ++r) {
    float theta = extent * pi * static_cast<float>(r) / static_cast<float>(rings);
    // Running to s == segments repeats the first meridian, so u reaches 1 there instead of
    // wrapping to 0.
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      m.Vertices.emplace_back(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      m.Uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                        static_cast<float>(r) / static_cast<float>(rings));
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // With 2 rings and 3 segments a row is 4 vertices; the last quad (r = 1, s = 2) has a = 6, b
      // = 10 and ends at vertex 11, the last of 12.
      uint32_t a = r * row + s, b = a + row;
      m.Indices.insert(m.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}
}  // namespace

FluidMesh FluidMesh::Sphere(int rings, int segments) {
  // A single ring would put both rows on the poles and enclose nothing.
  RW_ASSERT(rings >= 2 && segments >= 3, "FluidMesh::Sphere needs at least 2 rings and 3 segments");
  return Cap(rings, segments, 1.0f);
}

FluidMesh FluidMesh::Dome(int rings, int segments) {
  RW_ASSERT(rings >= 1 && segments >= 3, "FluidMesh::Dome needs at least 1 ring and 3 segments");
  return Cap(rings, segments, 0.5f);
}

FluidMesh FluidMesh::ScreenQuad() {
  FluidMesh m;
  m.Vertices = {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
  // v runs against y: the top edge has v = 0.
  m.Uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  m.Indices = {0, 1, 2, 2, 3, 0};
  return m;
}

}  // namespace rw
