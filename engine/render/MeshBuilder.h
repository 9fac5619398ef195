#pragma once
// Procedural meshes: cube, sphere, cylinder, plane and capsule, and props composed of
// them. Every primitive is centred on its origin (the plane lies in XZ facing +Y, the
// cylinder and capsule stand along Y) and may be placed with a matrix and given a
// colour, which lands in the vertex colours so one material can serve a whole prop.
//
//   auto stool = MeshBuilder()
//       .Cylinder(0.4f, 0.08f, 20, Honey, MeshBuilder::At({0, 0.5f, 0}))
//       .Cylinder(0.04f, 0.5f, 8, Honey, MeshBuilder::At({0.25f, 0.25f, 0}))
//       .FlatShade().Build("Stool");

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace rw {

class MeshBuilder {
 public:
  static glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0), glm::vec3 scale = glm::vec3(1));

  MeshBuilder& Cube(glm::vec3 size = glm::vec3(1), glm::vec4 color = glm::vec4(1), const glm::mat4& at = glm::mat4(1));
  MeshBuilder& Sphere(float radius = 0.5f, int segments = 24, int rings = 16, glm::vec4 color = glm::vec4(1),
                      const glm::mat4& at = glm::mat4(1));
  MeshBuilder& Cylinder(float radius = 0.5f, float height = 1, int segments = 24, glm::vec4 color = glm::vec4(1),
                        const glm::mat4& at = glm::mat4(1));
  MeshBuilder& Plane(glm::vec2 size = glm::vec2(1), int divisionsX = 1, int divisionsZ = 1,
                     glm::vec4 color = glm::vec4(1), const glm::mat4& at = glm::mat4(1));
  // `height` is the whole length, caps included.
  MeshBuilder& Capsule(float radius = 0.5f, float height = 2, int segments = 24, glm::vec4 color = glm::vec4(1),
                       const glm::mat4& at = glm::mat4(1));
  // An open tube lying along +x from 0 to `length`: `rings` + 1 rings of `segments` + 1
  // vertices (the seam doubled so the texture wraps), u running along the length from 0 to
  // 1 and v around it. Made to be swept along a path (ContortAlong), so it has no caps.
  MeshBuilder& Tube(float radius, float length, int segments, int rings, glm::vec4 color = glm::vec4(1),
                    const glm::mat4& at = glm::mat4(1));
  MeshBuilder& Append(const Mesh& mesh, const glm::mat4& at = glm::mat4(1), glm::vec4 tint = glm::vec4(1));
  // One normal per triangle, for the low-poly look; splits shared vertices.
  MeshBuilder& FlatShade();

  MeshPtr Build(std::string name = {}) const;
  int VertexCount() const { return static_cast<int>(V_.size()); }

  static MeshPtr MakeCube() { return MeshBuilder().Cube().Build("Cube"); }
  static MeshPtr MakeSphere() { return MeshBuilder().Sphere().Build("Sphere"); }
  static MeshPtr MakeCylinder() { return MeshBuilder().Cylinder().Build("Cylinder"); }
  static MeshPtr MakePlane() { return MeshBuilder().Plane().Build("Plane"); }
  static MeshPtr MakeCapsule() { return MeshBuilder().Capsule().Build("Capsule"); }

 private:
  void Add(const std::vector<MeshVertex>& v, const std::vector<uint32_t>& i, const glm::mat4& at, glm::vec4 color);
  std::vector<MeshVertex> V_;
  std::vector<uint32_t> I_;
};

}  // namespace rw
