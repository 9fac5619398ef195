#pragma once
// Triangle meshes: positions, normals, texture coordinates and a colour per vertex, with
// a CPU copy that deformers may change (call MarkChanged after). The GPU copy is made
// on first draw. MeshBuilder makes the primitives and composes props from them.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rw {

struct MeshVertex {
  glm::vec3 Position{0};
  glm::vec3 Normal{0, 1, 0};
  glm::vec2 Uv{0};
  glm::vec4 Color{1};
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string Name;
  std::vector<MeshVertex> Vertices;
  std::vector<uint32_t> Indices;

  // After changing Vertices or Indices: bounds and GPU copy follow on next use.
  void MarkChanged();
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;
  int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }

  // Renderer side: the vertex array with the current data uploaded.
  unsigned Bind();

 private:
  void Refresh() const;
  unsigned Vao_ = 0, Vbo_ = 0, Ebo_ = 0;
  int Epoch_ = 0;
  bool GpuDirty_ = true;
  mutable bool BoundsDirty_ = true;
  mutable glm::vec3 Min_{0}, Max_{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rw
