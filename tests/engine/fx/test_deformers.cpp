/*
 * Checks the vertex arithmetic of rw::Bend and rw::Displace on plain arrays, then the DeformedMesh
 * component that applies such deformers to its rest vertices as frames run. Expected positions
 * come from arc geometry: the bent span keeps its length, so its radius is that length divided by
 * the angle in radians. The component tests change deformer fields, directly or through an
 * Animator, and need a frame before the vertices show it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/fx/BendDeformer.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/DisplacementCenter.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;
using glm::vec3;

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Gives n + 1 evenly spaced points with both ends included: Strip(4, 0, 1) has x = 0, 0.25, 0.5,
// 0.75 and 1. n is the divisor and must be above zero. The constant z shows that bending leaves
// that axis alone.
std::vector<vec3> Strip(int n, float from, float to) {
  std::vector<vec3> v;
  for (int i = 0; i <= n; ++i)
    v.push_back({from + (to - from) * static_cast<float>(i) / static_cast<float>(n), 0, 0.3f});
  return v;
}
void ExpectNear(vec3 a, vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// One input vertex and the place where a bend by Angle degrees must put it.
struct BendCase {
  float Angle;
  vec3 In, Out;
};
// Found by GoogleTest through its name and used to print the parameter readably instead of as raw
// bytes.
void PrintTo(const BendCase& c, std::ostream* os) {
  *os << c.Angle << "deg_at_" << c.In.x << "," << c.In.y << "," << c.In.z;
}
class BendGeometry : public ::testing::TestWithParam<BendCase> {};

TEST_P(BendGeometry, PutsVerticesOnTheArc) {
  const BendCase c = GetParam();
  std::vector<vec3> in{c.In}, out;
  rw::Bend(in, out, {c.Angle, 0, 1, 0, 1});
  ExpectNear(out[0], c.Out);
}

// Span 0..1 along x, curling toward +y; the radius of a 90 degree bend is 2/pi.
constexpr float R90 = 2 / Pi;
INSTANTIATE_TEST_SUITE_P(
    KnownAngles, BendGeometry,
    ::testing::Values(BendCase{90, {1, 0, 0}, {R90, R90, 0}},
                      BendCase{90, {0.5f, 0, 0}, {R90 * 0.70710678f, R90*(1 - 0.70710678f), 0}},
                      BendCase{90, {2, 0, 0}, {R90, R90 + 1, 0}},              // straight on past the span
                      BendCase{90, {-1, 0, 0}, {-1, 0, 0}},                    // before the span: untouched
                      BendCase{90, {1, 0.1f, 0.5f}, {R90 - 0.1f, R90, 0.5f}},  // thickness bends inward
                      BendCase{180, {1, 0, 0}, {0, 2 / Pi, 0}},
                      BendCase{360, {1, 0, 0}, {0, 0, 0}},  // a full turn closes the loop
                      BendCase{-90, {1, 0, 0}, {R90, -R90, 0}}, BendCase{0, {0.7f, 0.2f, 0.1f}, {0.7f, 0.2f, 0.1f}}));

TEST(Bend, KeepsLengthsAlongTheAxis) {
  auto strip = Strip(200, 0, 1);
  for (float angle : {45.0f, 270.0f, 720.0f}) {
    std::vector<vec3> out;
    rw::Bend(strip, out, {angle, 0, 1, 0, 1});
    float length = 0;
    // Chords are slightly shorter than their arc. At 720 degrees each of the 200 pieces turns 3.6
    // degrees, which loses about 0.00016 in all, well within the tolerance.
    for (size_t i = 1; i < out.size(); ++i) length += glm::length(out[i] - out[i - 1]);
    EXPECT_NEAR(length, 1.0f, 1e-3f) << angle;
  }
}

TEST(Displace, PushesAroundTheCentreWithFalloff) {
  std::vector<vec3> in{{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, 0.75f}}, out;
  rw::DisplaceSettings s;
  s.Radius = 1;
  s.Strength = 0.2f;
  s.Falloff = 1;
  rw::Displace(in, out, s);
  // The push is Strength * (1 - distance / Radius) ^ Falloff, downward here. At distance 0.5 that
  // is 0.2 * 0.5 = 0.1, at 0.75 it is 0.05, and at 1.5, beyond the radius, nothing.
  ExpectNear(out[0], {0, -0.2f, 0});
  ExpectNear(out[1], {0.5f, -0.1f, 0});
  ExpectNear(out[2], in[2]);
  ExpectNear(out[3], {0, -0.05f, 0.75f});
  s.Falloff = 2;
  rw::Displace(in, out, s);
  // Falloff 2 squares the weight: 0.2 * 0.5 * 0.5 = 0.05.
  ExpectNear(out[1], {0.5f, -0.05f, 0});
}

TEST(Displace, RadialModeLimitsAndMaximum) {
  std::vector<vec3> in{{0.5f, 0, 0}, {0, 0, 0}, {-0.5f, 0, 0}}, out;
  rw::DisplaceSettings s;
  // A zero direction selects the radial mode, where vertices move away from the centre.
  s.Direction = vec3(0);
  s.Strength = 0.4f;
  s.Falloff = 1;
  s.MaxOffset = 0.1f;
  s.LimitsMin = {-0.1f, -1, -1};
  rw::Displace(in, out, s);
  ExpectNear(out[0], {0.6f, 0, 0});  // 0.2 wanted, 0.1 allowed, pushed away from the centre
  ExpectNear(out[1], {0, 0, 0});     // at the centre there is no "away"
  ExpectNear(out[2], in[2]);         // outside the limits box
}

class DeformedMeshTest : public ::testing::Test, public FxWorld {
 protected:
  // The world is a member of the FxWorld base, so it already exists when these initialisers run;
  // Rug has to be declared before Mesh, which uses it.
  rw::SceneObject* Rug = World.CreateObject("Rug");
  rw::DeformedMesh* Mesh = Rug->AddComponent<rw::DeformedMesh>();
  void SetUp() override { Mesh->SetRestVertices(Strip(4, 0, 1)); }
};

TEST_F(DeformedMeshTest, RunsItsDeformersAndRecomputesOnlyOnChange) {
  auto* bend = Rug->AddComponent<rw::BendDeformer>();
  bend->From = 0;
  bend->To = 1;
  bend->Angle = 90;
  Frames(1);
  ExpectNear(Mesh->Vertices().back(), {R90, R90, 0.3f});
  auto version = Mesh->Version();
  Frames(3);
  EXPECT_EQ(Mesh->Version(), version) << "nothing changed, nothing to upload";
  auto* dent = Rug->AddComponent<rw::DisplacementCenter>();
  // Centred on the end as already bent. Were the dent applied before the bend, the end would still
  // be at x = 1, far outside the 0.01 radius, and would not move.
  dent->Center = Mesh->Vertices().back();
  dent->Radius = 0.01f;
  dent->Strength = 0.05f;
  Frames(1);
  EXPECT_GT(Mesh->Version(), version);
  // The dent applies after the bend, at the bent end.
  ExpectNear(Mesh->Vertices().back(), {R90, R90 - 0.05f, 0.3f});
  rw::Destroy(bend);
  rw::Destroy(dent);
  Frames(1);
  ExpectNear(Mesh->Vertices().back(), {1, 0, 0.3f});
  // Exact equality: without deformers the result is the rest shape itself, with no rounding left
  // over.
  EXPECT_EQ(Mesh->Vertices(), Mesh->RestVertices());
}

TEST_F(DeformedMeshTest, AnAnimatorUnrollsTheRug) {
  auto* bend = Rug->AddComponent<rw::BendDeformer>();
  bend->From = 0;
  bend->To = 1;
  auto clip = std::make_shared<rw::AnimationClip>("Land");
  // The angle runs from 360 at 0 s down to 0 at 1 s.
  clip->FloatTrack("", "Angle", rw::AnimationCurve::Line(0, 360, 1, 0));
  auto* anim = Rug->AddComponent<rw::Animator>();
  anim->AddState("Land", clip);
  anim->Play("Land");
  Frames(1);
  // One frame has already brought the angle to 354 degrees, which leaves the end about 0.017 from
  // the start; hence the wide tolerance.
  ExpectNear(Mesh->Vertices().back(), {0, 0, 0.3f}, 0.02f);  // rolled up: the end meets the start
  Frames(44);                                                // three quarters unrolled: 90 degrees left
  // 45 frames are 0.75 s, and 360 * (1 - 0.75) = 90.
  EXPECT_NEAR(bend->Angle, 90, 0.1f);
  ExpectNear(Mesh->Vertices().back(), {R90, R90, 0.3f}, 2e-3f);
  // 65 frames run past the clip's one second; the angle must hold its last value and not start
  // over.
  Frames(20);
  ExpectNear(Mesh->Vertices().back(), {1, 0, 0.3f});
}
