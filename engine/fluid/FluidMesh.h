#pragma once
// Meshes the fluid surface draws per particle (a billboard quad, a sphere) and the full
// screen quad of its composite pass, as plain vertex and index lists. Sub-mesh 0 is the
// whole index list; the indirect draw arguments are read from it.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace rw {

struct FluidMesh {
  std::vector<glm::vec3> Vertices;
  std::vector<glm::vec2> Uv;
  std::vector<uint32_t> Indices;

  uint32_t IndexCount() const { return static_cast<uint32_t>(Indices.size()); }
  uint32_t IndexStart() const { return 0; }
  uint32_t BaseVertex() const { return 0; }

  // Unit billboard quad in the x-y plane, centred on the origin.
  static FluidMesh Quad();
  // Unit-radius sphere of `rings` x `segments` quads.
  static FluidMesh Sphere(int rings, int segments);
  // Its upper half (y >= 0), `rings` rings from the pole to the rim. For water lying on a
  // floor seen from above the lower half is never the nearest surface, and a software
  // rasteriser pays per triangle.
  static FluidMesh Dome(int rings, int segments);
  // The screen quad: vertices (1,1,0), (-1,1,0), (-1,-1,0), (1,-1,0); uv (1,0), (0,0),
  // (0,1), (1,1); triangles 0 1 2 and 2 3 0.
  static FluidMesh ScreenQuad();
};

}  // namespace rw
