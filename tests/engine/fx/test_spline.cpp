// The spline mesh: a path of Bezier segments measured by length, and a tube swept along
// it, growing at the start (ScaleMesh) and then reaching along the path (Contort).
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/fx/ContortAlong.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/Spline.h"
#include "engine/render/MeshBuilder.h"
#include "tests/engine/fx/FxFixture.h"

namespace {

constexpr float Pi = 3.14159265f;
// Direction points that make a Bezier segment a quarter of a circle of radius r.
constexpr float Kappa = 0.5522847f;

// Path, Mesh and Contort stay null until Build runs. The tests that measure only a Spline make
// their own object in World and never touch these three.
struct SplineMesh : ::testing::Test, rwtest::FxWorld {
  rw::Spline* Path = nullptr;
  rw::DeformedMesh* Mesh = nullptr;
  rw::ContortAlong* Contort = nullptr;

  // Puts a spline, a deformed mesh and the contort component on one object. Prepare comes last,
  // once the rest vertices and the path are in place; after it, MeshLength gives the tube's own
  // length.
  void Build(std::vector<rw::SplineNode> nodes, const rw::MeshPtr& tube) {
    rw::SceneObject* o = World.CreateObject("Stream");
    Path = o->AddComponent<rw::Spline>();
    Path->SetNodes(std::move(nodes));
    Mesh = o->AddComponent<rw::DeformedMesh>();
    std::vector<glm::vec3> rest;
    // Only positions are handed over, in the tube's own vertex order, so a test can still find a
    // ring by its index in the swept result.
    for (const rw::MeshVertex& v : tube->Vertices) rest.push_back(v.Position);
    Mesh->SetRestVertices(rest);
    Contort = o->AddComponent<rw::ContortAlong>();
    Contort->Path.Reset(Path);
    Contort->Prepare();
  }
  // The distance of a point from the quarter circle of radius r about the origin in XZ.
  static float OffArc(const glm::vec3& p, float r) { return std::abs(std::hypot(p.x, p.z) - r); }
};

// Straight and curved paths of known length.
struct LengthCase {
  const char* Name;
  // Each node is a position and a direction point, and the direction is a place in space, not an
  // offset. The node at (1.5, 0, 0) with direction (2, 0, 0) therefore has a handle half a metre
  // long.
  std::vector<rw::SplineNode> Nodes;
  float Length;
  float Tolerance;
};

TEST_F(SplineMesh, KnownPathsHaveTheirLength) {
  const float r = 2;
  // One node or none makes no segment, so those lengths must be exactly 0. The two straight
  // segments add up as 3 + 4 = 7. The quarter circle gets a wider tolerance because a cubic Bezier
  // only approximates an arc.
  const std::vector<LengthCase> cases = {
      {"no nodes", {}, 0, 0},
      {"one node", {{{1, 2, 3}, {1, 2, 4}}}, 0, 0},
      {"a straight metre and a half", {{{0, 0, 0}, {0.5f, 0, 0}}, {{1.5f, 0, 0}, {2, 0, 0}}}, 1.5f, 1e-4f},
      {"two straight segments",
       {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 3}, {0, 0, 4}}, {{0, 0, 7}, {0, 0, 8}}},
       7,
       1e-4f},
      {"a quarter circle",
       {{{r, 0, 0}, {r, 0, r * Kappa}}, {{0, 0, r}, {-r * Kappa, 0, r}}},
       Pi * r / 2,
       2e-3f},
  };
  for (const LengthCase& c : cases) {
    rw::Spline* s = World.CreateObject(c.Name)->AddComponent<rw::Spline>();
    s->SetNodes(c.Nodes);
    EXPECT_NEAR(s->Length(), c.Length, c.Tolerance) << c.Name;
  }
}

TEST_F(SplineMesh, SamplesFollowThePathAndStayAtItsEnds) {
  rw::Spline* s = World.CreateObject("Line")->AddComponent<rw::Spline>();
  s->SetNodes({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 3}, {0, 0, 4}}});
  const uint64_t before = s->Version();
  // SampleAt takes metres along the path, not a curve parameter: 1.25 on this line of 3 m lies at
  // z = 1.25.
  EXPECT_NEAR(s->SampleAt(1.25f).Position.z, 1.25f, 1e-3f);
  EXPECT_NEAR(glm::dot(s->SampleAt(1.25f).Tangent, glm::vec3(0, 0, 1)), 1, 1e-4f);
  // Distances outside the path clamp to its ends: -5 gives the first node exactly, and 50 gives
  // the last one at z = 3.
  EXPECT_EQ(s->SampleAt(-5).Position, glm::vec3(0, 0, 0));
  EXPECT_NEAR(s->SampleAt(50).Position.z, 3, 1e-4f);
  s->AddNode({{0, 0, 5}, {0, 0, 6}});
  EXPECT_GT(s->Version(), before);
  EXPECT_NEAR(s->Length(), 5, 1e-3f) << "a new node is measured at once";
}

TEST_F(SplineMesh, TheTubeHasItsRingsAndUvsAlongTheLength) {
  const rw::MeshPtr tube = rw::MeshBuilder().Tube(0.1f, 2, 8, 10).Build("Tube");
  // Ten divisions along the length need 11 rings, and each ring of 8 sides holds 9 vertices, which
  // makes 99.
  EXPECT_EQ(tube->Vertices.size(), 11u * 9u);
  EXPECT_EQ(tube->TriangleCount(), 10 * 8 * 2);
  for (const rw::MeshVertex& v : tube->Vertices) {
    EXPECT_NEAR(v.Uv.x, v.Position.x / 2, 1e-5f) << "u runs along the length";
    EXPECT_NEAR(std::hypot(v.Position.y, v.Position.z), 0.1f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(tube->BoundsMax().x - tube->BoundsMin().x, 2);
}

TEST_F(SplineMesh, ContortStretchesTheTubeOverTheFractionOfAQuarterCircle) {
  const float r = 2, radius = 0.05f;
  Build({{{r, 0, 0}, {r, 0, r * Kappa}}, {{0, 0, r}, {-r * Kappa, 0, r}}},
        rw::MeshBuilder().Tube(radius, 0.5f, 6, 40).Build("Tube"));
  EXPECT_FLOAT_EQ(Contort->MeshLength(), 0.5f);
  // The measured length is the yardstick, so an error in measuring the arc does not count against
  // the reach.
  const float arc = Path->Length();
  for (float fraction : {0.25f, 0.5f, 1.0f}) {
    Contort->ScaleMesh(glm::vec3(1));
    Contort->Contort(fraction);
    // Vertices are read only after Refresh, which sweeps the tube again when its inputs have
    // changed. No frame runs here to do it.
    Mesh->Refresh();
    float reach = 0;
    for (const glm::vec3& v : Mesh->Vertices()) {
      EXPECT_LE(OffArc(v, r), radius + 2e-3f) << "every vertex lies in the tube around the path";
      // The path starts at angle 0 on the X axis and turns towards Z, so angle times radius is the
      // distance travelled. At fraction 0.5 the front is near 0.785 * 2 = 1.57.
      reach = std::max(reach, std::atan2(v.z, v.x) * r);
    }
    EXPECT_NEAR(reach, fraction * arc, 0.02f) << "the front reaches that share of the path";
  }
}

TEST_F(SplineMesh, ScaleMeshGrowsTheHeadAtTheStartOnly) {
  Build({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 4}, {0, 0, 5}}}, rw::MeshBuilder().Tube(0.2f, 1, 6, 4).Build("Tube"));
  // The x factor scales the length and y and z the width, since the tube lies along X at rest. On
  // this path length turns into world z, and the radius 0.2 becomes 0.1 in x and y.
  Contort->ScaleMesh({0, 0.5f, 0.5f});
  Mesh->Refresh();
  for (const glm::vec3& v : Mesh->Vertices()) {
    EXPECT_NEAR(v.z, 0, 1e-4f) << "no length yet";
    EXPECT_NEAR(std::hypot(v.x, v.y), 0.1f, 1e-4f) << "half the width";
  }
  Contort->ScaleMesh({0.5f, 1, 1});
  Mesh->Refresh();
  float front = 0;
  for (const glm::vec3& v : Mesh->Vertices()) front = std::max(front, v.z);
  EXPECT_NEAR(front, 0.5f, 1e-3f);
  // Unchanged numbers sweep nothing again.
  const uint64_t version = Mesh->Version();
  // Version goes up only when a sweep really happens, so an equal number shows that this Refresh
  // did no work.
  Mesh->Refresh();
  EXPECT_EQ(Mesh->Version(), version);
  // The scale stays as it was, so the new node alone has to set off the next sweep.
  Path->AddNode({{0, 0, 6}, {0, 0, 7}});
  Mesh->Refresh();
  EXPECT_GT(Mesh->Version(), version) << "a changed path sweeps again";
}

// A path that winds upward around a point, as a bending stream does: the tube keeps its
// width all along (the frame turns without twisting or collapsing).
TEST_F(SplineMesh, AWindingPathKeepsTheTubeRound) {
  std::vector<rw::SplineNode> nodes;
  // Six nodes a quarter turn apart make one and a quarter turns of radius 0.5, climbing from 0 to
  // 1.0.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * Pi / 2;
    const glm::vec3 p(std::cos(a) * 0.5f, 0.2f * static_cast<float>(i), std::sin(a) * 0.5f);
    const glm::vec3 t(-std::sin(a), 0.2f, std::cos(a));
    nodes.push_back({p, p + t * 0.3f});
  }
  Build(nodes, rw::MeshBuilder().Tube(0.04f, 1, 8, 60).Build("Tube"));
  Contort->ScaleMesh(glm::vec3(1));
  Contort->Contort(1);
  Mesh->Refresh();
  const auto& v = Mesh->Vertices();
  for (int ring = 0; ring <= 60; ++ring) {
    glm::vec3 centre(0);
    // The ring stride is 9, but only 8 vertices are averaged. Counting the ninth, the extra one
    // that closes the ring, would pull the centre to one side.
    for (int s = 0; s < 8; ++s) centre += v[static_cast<size_t>(ring * 9 + s)];
    centre /= 8.0f;
    for (int s = 0; s < 8; ++s) EXPECT_NEAR(glm::distance(v[static_cast<size_t>(ring * 9 + s)], centre), 0.04f, 4e-3f);
  }
}

}  // namespace
