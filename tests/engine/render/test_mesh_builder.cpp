// Procedural primitives: their sizes, and normals that point out of them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

using namespace rw;

namespace {
// Primitives are built at known sizes, then their bounds, indices, colours and normals are checked
// against numbers worked out by hand. Each Case pairs a finished mesh with the box it should fill,
// and ExpectOutward walks the vertices of a mesh centred on the origin to test which way its
// normals point.
struct Case {
  const char* Name;
  MeshPtr Mesh;
  glm::vec3 Min, Max;
};

// Every normal points away from the centre line (the Y axis for round shapes) or the
// centre, so lighting does not come out inside-out.
void ExpectOutward(const Mesh& m, bool aroundAxis) {
  for (const MeshVertex& v : m.Vertices) {
    glm::vec3 from = aroundAxis ? glm::vec3(v.Position.x, 0, v.Position.z) : v.Position;
    // On a cap the sideways direction is at right angles to the normal and would prove nothing, so
    // the vertical one is used: a top cap at y = 1 with normal +y gives a dot product of 1.
    if (std::abs(v.Normal.y) > 0.99f && aroundAxis) from = glm::vec3(0, v.Position.y, 0);  // caps
    // A point on the centre or axis has no outward direction to compare with.
    if (glm::length(from) < 1e-4f) continue;
    EXPECT_GT(glm::dot(v.Normal, from), -1e-4f) << m.Name;
    EXPECT_NEAR(glm::length(v.Normal), 1, 1e-4) << m.Name;
  }
}
}  // namespace

TEST(MeshBuilder, PrimitivesHaveTheirSizeAndOutwardNormals) {
  // Sizes are full extents about the origin: a cube of {2, 1, 4} spans -1 to 1 in x. The capsule's
  // height of 2 includes its round ends.
  Case cases[] = {
      {"Cube", MeshBuilder().Cube({2, 1, 4}).Build("Cube"), {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"Sphere", MeshBuilder().Sphere(0.5f).Build("Sphere"), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Cylinder", MeshBuilder().Cylinder(0.5f, 2).Build("Cylinder"), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Capsule", MeshBuilder().Capsule(0.5f, 2).Build("Capsule"), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Plane", MeshBuilder().Plane({3, 2}, 3, 2).Build("Plane"), {-1.5f, 0, -1}, {1.5f, 0, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(c.Mesh->BoundsMin()[k], c.Min[k], 1e-3);
      EXPECT_NEAR(c.Mesh->BoundsMax()[k], c.Max[k], 1e-3);
    }
    EXPECT_EQ(c.Mesh->Indices.size() % 3, 0u);
    for (uint32_t i : c.Mesh->Indices) EXPECT_LT(i, c.Mesh->Vertices.size());
  }
  // The cases are picked by position, so reordering the table changes which shape is tested in
  // which mode.
  ExpectOutward(*cases[0].Mesh, false);
  ExpectOutward(*cases[1].Mesh, false);
  ExpectOutward(*cases[2].Mesh, true);
  // 3 by 2 cells of two triangles each make 12.
  EXPECT_EQ(cases[4].Mesh->TriangleCount(), 3 * 2 * 2);
}

TEST(MeshBuilder, ComposedPropsPlaceAndColourTheirParts) {
  MeshPtr prop = MeshBuilder()
                     .Cube(glm::vec3(1), {1, 0, 0, 1}, MeshBuilder::At({0, 0.5f, 0}))
                     .Sphere(0.25f, 8, 6, {0, 0, 1, 1}, MeshBuilder::At({0, 1.25f, 0}))
                     .Build("Prop");
  EXPECT_NEAR(prop->BoundsMin().y, 0, 1e-4);
  EXPECT_NEAR(prop->BoundsMax().y, 1.5f, 1e-4);
  int red = 0, blue = 0;
  for (auto& v : prop->Vertices) (v.Color.r > 0.5f ? red : blue)++;
  // Six faces with four corners each: corners are not shared, because each face needs its own
  // normal.
  EXPECT_EQ(red, 24);
  EXPECT_GT(blue, 0);
  // Rotating a part turns its normals with it.
  MeshPtr turned = MeshBuilder().Cube(glm::vec3(1), glm::vec4(1), MeshBuilder::At({0, 0, 0}, {0, 90, 0})).Build();
  bool found = false;
  for (auto& v : turned->Vertices)
    if (glm::distance(v.Normal, glm::vec3(0, 0, -1)) < 1e-4f) found = true;
  EXPECT_TRUE(found);
}

TEST(MeshBuilder, FlatShadingGivesEachTriangleOneNormal) {
  MeshPtr m = MeshBuilder().Sphere(1, 8, 6).FlatShade().Build();
  // The loop below reads vertices straight by t instead of through Indices, which needs one vertex
  // per index.
  ASSERT_EQ(m->Vertices.size(), m->Indices.size());
  for (size_t t = 0; t < m->Indices.size(); t += 3) {
    EXPECT_EQ(m->Vertices[t].Normal, m->Vertices[t + 1].Normal);
    EXPECT_EQ(m->Vertices[t].Normal, m->Vertices[t + 2].Normal);
  }
  ExpectOutward(*m, false);
}
