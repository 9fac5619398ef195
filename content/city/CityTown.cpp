/*
 * Models the town from simple solids and returns handles to its houses. BuildCityTown merges
 * streets and lawns into one mesh and lamps, trees and mailboxes into another, then adds the
 * closed districts and finally the houses, which stay separate objects because each has its own
 * collider, signs and close-up camera. The lot positions come from the city plan, and most shapes
 * are laid out relative to them. Signs and close-ups start inactive, waiting for other code to
 * switch them on.
 */
#include "content/city/CityTown.h"

#include <cmath>
#include <string>

#include "content/city/CityPlan.h"
#include "content/art/Palette.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/LookAtCameraScript.h"
#include "game/city/CityBoundry.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/MarkBob.h"
#include "game/city/TutorialHouseInstance.h"

namespace content {
namespace {
using namespace rw;
namespace plan = cityplan;
using MB = MeshBuilder;

// The city's colours: pastel fronts, green lawns, warm roofs.
constexpr glm::vec4 Fronts[] = {{0.96f, 0.74f, 0.76f, 1}, {0.70f, 0.88f, 0.80f, 1}, {0.72f, 0.82f, 0.95f, 1},
                                {0.98f, 0.91f, 0.62f, 1}, {0.82f, 0.75f, 0.93f, 1}, {0.99f, 0.80f, 0.64f, 1}};
// House picks from these tables with % 6 for the fronts and % 3 for the roofs, so a change in
// either table's length needs the matching divisor changed too.
constexpr glm::vec4 Roofs[] = {{0.84f, 0.42f, 0.34f, 1}, {0.52f, 0.62f, 0.78f, 1}, {0.74f, 0.52f, 0.40f, 1}};
constexpr glm::vec4 Lawn{0.49f, 0.74f, 0.38f, 1};
constexpr glm::vec4 LawnDark{0.42f, 0.66f, 0.33f, 1};
constexpr glm::vec4 Asphalt{0.46f, 0.48f, 0.52f, 1};
constexpr glm::vec4 Pavement{0.83f, 0.80f, 0.74f, 1};
constexpr glm::vec4 Window{0.55f, 0.72f, 0.86f, 1};
constexpr glm::vec4 Door{0.50f, 0.32f, 0.22f, 1};
constexpr glm::vec4 White{0.97f, 0.97f, 0.95f, 1};
constexpr glm::vec4 Trunk{0.45f, 0.31f, 0.20f, 1};
constexpr glm::vec4 Leaves{0.30f, 0.58f, 0.30f, 1};
constexpr glm::vec4 Gravel{0.66f, 0.62f, 0.56f, 1};
constexpr glm::vec4 Stripe{0.93f, 0.45f, 0.16f, 1};

// The material is plain white, so the colours seen are those given to the solids in the mesh. The
// builder is taken by reference and finished here; callers add nothing to it afterwards.
SceneObject* Model(const std::string& name, MB& mesh, SceneObject* parent = nullptr) {
  SceneObject* o = CreateObject(name, parent);
  o->AddComponent<MeshRenderer>(mesh.FlatShade().Build(name), Material::MakeLit(glm::vec4(1)));
  return o;
}

// A gable roof along x over a body of width w (x) and depth d (z), its eaves at height h:
// two slabs at 45 degrees and the gable ends filled in the body's colour.
void Gable(MB& m, float w, float d, float h, glm::vec4 wall, glm::vec4 color) {
  // The roof reaches 0.25 past the walls at front and back. At 45 degrees a slab covering a run of
  // half must be half * sqrt(2) long and rises by half: for d = 3, half is 1.75, the slab about
  // 2.47, and the ridge lies 1.75 above the eaves.
  const float half = d / 2 + 0.25f;
  const float slab = half * std::sqrt(2.0f);
  // The third cube is a square bar turned on its edge. Its side of d / sqrt(2) makes the diagonal
  // exactly d, so its upper half fills the gable and its lower half disappears into the body.
  // Being 0.02 narrower than the body keeps the hidden half's ends from sharing a plane with the
  // walls.
  m.Cube({w + 0.4f, 0.16f, slab}, color, MB::At({0, h + half / 2, -half / 2}, {-45, 0, 0}))
      .Cube({w + 0.4f, 0.16f, slab}, color, MB::At({0, h + half / 2, half / 2}, {45, 0, 0}))
      .Cube({w - 0.02f, d / std::sqrt(2.0f), d / std::sqrt(2.0f)}, wall, MB::At({0, h, 0}, {45, 0, 0}));
}

void Windows(MB& m, float w, float y, int count, float front) {
  for (int i = 0; i < count; ++i) {
    const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    m.Cube({0.62f, 0.72f, 0.06f}, White, MB::At({x, y, front - 0.02f}))
        .Cube({0.5f, 0.6f, 0.06f}, Window, MB::At({x, y, front - 0.05f}));
  }
}

// The house shapes; each is built with its front facing -z (the overview camera).
enum class Shape { Cottage, Townhouse, Studio, Tower, Barn };

// Adds the house to the mesh with its base at y = 0 and its middle at x = z = 0, and returns the
// size that House uses for the collider and BuildCityTown for the height of the signs. The heights
// are rounded figures, so a changed roof needs its return value adjusted by hand.
glm::vec3 BuildShape(MB& m, Shape s, glm::vec4 front, glm::vec4 roof) {
  switch (s) {
    case Shape::Cottage: {
      const float w = 3.6f, d = 3.0f, h = 2.4f;
      m.Cube({w, h, d}, front, MB::At({0, h / 2, 0}));
      Gable(m, w, d, h, front, roof);
      // The chimney takes the roof's colour at 80 percent brightness with the alpha left at 1. Its
      // top is at 2.4 + 1.0 + 0.6 = 4.0, the height returned below.
      m.Cube({0.4f, 1.2f, 0.4f}, roof * glm::vec4(0.8f, 0.8f, 0.8f, 1), MB::At({1.0f, h + 1.0f, 0.5f}));
      m.Cube({0.8f, 1.5f, 0.08f}, Door, MB::At({0, 0.75f, -d / 2 - 0.03f}));
      Windows(m, w, 1.4f, 2, -d / 2);
      return {w, h + 1.6f, d};
    }
    case Shape::Townhouse: {
      const float w = 3.0f, d = 3.0f, h = 4.4f;
      m.Cube({w, h, d}, front, MB::At({0, h / 2, 0}));
      Gable(m, w, d, h, front, roof);
      m.Cube({0.8f, 1.6f, 0.08f}, Door, MB::At({-0.6f, 0.8f, -d / 2 - 0.03f}));
      Windows(m, w, 3.2f, 2, -d / 2);
      m.Cube({0.62f, 0.72f, 0.06f}, White, MB::At({0.7f, 1.3f, -d / 2 - 0.02f}))
          .Cube({0.5f, 0.6f, 0.06f}, Window, MB::At({0.7f, 1.3f, -d / 2 - 0.05f}));
      return {w, h + 2.0f, d};
    }
    case Shape::Studio: {
      const float w = 4.6f, d = 3.2f, h = 2.8f;
      // The shop window is shifted left to make room for the door: it spans x from -1.91 to 1.31,
      // and the door from 1.3 to 2.1.
      m.Cube({w, h, d}, front, MB::At({0, h / 2, 0}))
          .Cube({w + 0.3f, 0.25f, d + 0.3f}, roof, MB::At({0, h + 0.12f, 0}))
          // A striped awning over a wide shop window.
          .Cube({w * 0.8f, 0.12f, 0.9f}, Stripe, MB::At({0, 2.1f, -d / 2 - 0.45f}, {-15, 0, 0}))
          .Cube({w * 0.7f, 1.1f, 0.06f}, Window, MB::At({-0.3f, 1.2f, -d / 2 - 0.04f}))
          .Cube({0.8f, 1.6f, 0.08f}, Door, MB::At({1.7f, 0.8f, -d / 2 - 0.03f}));
      return {w, h + 0.4f, d};
    }
    case Shape::Tower: {
      const float r = 1.5f, h = 4.0f;
      // The sphere is centred on the cylinder's top edge, so only its upper half reads as a dome;
      // the extra 5 percent of radius gives it a small overhang.
      m.Cylinder(r, h, 16, front, MB::At({0, h / 2, 0}))
          .Sphere(r * 1.05f, 16, 8, roof, MB::At({0, h, 0}))
          .Cube({0.8f, 1.5f, 0.1f}, Door, MB::At({0, 0.75f, -r - 0.02f}))
          .Cube({0.5f, 0.6f, 0.1f}, Window, MB::At({0, 2.7f, -r - 0.01f}));
      return {2 * r, h + r, 2 * r};
    }
    case Shape::Barn: {
      const float w = 4.8f, d = 3.6f, h = 2.6f;
      m.Cube({w, h, d}, front, MB::At({0, h / 2, 0}));
      Gable(m, w, d, h, front, roof);
      // The two bars cross on the door. At 50 degrees a length of 1.7 covers about 1.1 across and
      // 1.3 up, which stays within the 1.6 by 2.0 door.
      m.Cube({1.6f, 2.0f, 0.08f}, Door, MB::At({0, 1.0f, -d / 2 - 0.03f}))
          .Cube({1.7f, 0.1f, 0.1f}, White, MB::At({0, 1.0f, -d / 2 - 0.08f}, {0, 0, 50}))
          .Cube({1.7f, 0.1f, 0.1f}, White, MB::At({0, 1.0f, -d / 2 - 0.08f}, {0, 0, -50}));
      return {w, h + 1.4f, d};
    }
  }
  // Every shape above returns from its own case. A new one without a case would add nothing to the
  // mesh yet still get a collider of this size.
  return {3, 3, 3};
}

// The lower crown starts at 0.8 * size, below the trunk's top at 1.2 * size, so no gap shows
// between them. The second, lighter crown sits off centre to break the round outline.
void Tree(MB& m, glm::vec3 at, float size) {
  m.Cylinder(0.14f * size, 1.2f * size, 8, Trunk, MB::At(at + glm::vec3(0, 0.6f * size, 0)))
      .Sphere(0.8f * size, 10, 7, Leaves, MB::At(at + glm::vec3(0, 1.6f * size, 0)))
      .Sphere(0.55f * size, 10, 7, Leaves * glm::vec4(1.1f, 1.1f, 1.05f, 1),
              MB::At(at + glm::vec3(0.35f * size, 2.1f * size, 0.1f)));
}

// A lot's lawn with a path to the street and a low fence at the back.
void Lot(MB& m, glm::vec3 front, bool fence) {
  // The lawn runs from 0.4 before the front line to 5.6 behind it. The path's top is at 0.06 and
  // the lawn's at 0.05, so the path shows where they overlap.
  m.Cube({5.4f, 0.05f, 6.0f}, Lawn, MB::At(front + glm::vec3(0, 0.025f, 2.6f)))
      .Cube({0.9f, 0.06f, 1.6f}, Pavement, MB::At(front + glm::vec3(0, 0.03f, -0.6f)));
  // Nine posts 0.65 apart run from -2.6 to 2.6, just inside the lawn's half width of 2.7.
  if (fence)
    for (int i = 0; i < 9; ++i)
      m.Cube({0.08f, 0.6f, 0.08f}, White, MB::At(front + glm::vec3(-2.6f + 0.65f * static_cast<float>(i), 0.3f, 5.5f)));
}

// Each layer's top is slightly higher than the last, so overlapping surfaces do not flicker:
// pavements at 0.045 and 0.0495, asphalt at 0.06 and 0.0645, dashes at 0.07. At a crossing the
// asphalt of both streets therefore covers both pavements, with the dashes on top. Keep this order
// when changing a height or an offset.
void Streets(MB& m) {
  const float w = plan::TownMaxX - plan::TownMinX, d = plan::TownMaxZ - plan::TownMinZ;
  // The dark lawn reaches 12 units past the town on each side, so there is ground under the area
  // beyond the edges.
  m.Cube({w + 24, 0.04f, d + 24}, LawnDark, MB::At({0, -0.02f, (plan::TownMinZ + plan::TownMaxZ) / 2}));
  for (float z : plan::StreetZ) {
    m.Cube({w + 2, 0.05f, plan::StreetWidth + 1.0f}, Pavement, MB::At({0, 0.02f, z}))
        .Cube({w + 2, 0.06f, plan::StreetWidth}, Asphalt, MB::At({0, 0.03f, z}));
    // Dashes 1.2 long start every 2.5 units, which gives 16 along the 40 units of each east-west
    // street.
    for (float x = plan::TownMinX; x < plan::TownMaxX; x += 2.5f)
      m.Cube({1.2f, 0.07f, 0.15f}, White, MB::At({x + 0.6f, 0.035f, z}));
  }
  for (float x : plan::StreetX) {
    m.Cube({plan::StreetWidth + 1.0f, 0.055f, d}, Pavement, MB::At({x, 0.022f, (plan::TownMinZ + plan::TownMaxZ) / 2}))
        .Cube({plan::StreetWidth, 0.065f, d}, Asphalt, MB::At({x, 0.032f, (plan::TownMinZ + plan::TownMaxZ) / 2}));
  }
}

void Props(MB& m) {
  // Street lamps along the first streets, a park with a pond and benches on the west side.
  for (float z : plan::StreetZ)
    for (float x = -14; x <= 14; x += 7) {
      // Each of the three streets gets five lamps, 2.2 south of its centre line and so just past
      // the pavement's edge at 2.1.
      const glm::vec3 at{x + 1.5f, 0, z - plan::StreetWidth / 2 - 0.6f};
      m.Cylinder(0.07f, 2.6f, 8, palette::Rubber, MB::At(at + glm::vec3(0, 1.3f, 0)))
          .Sphere(0.22f, 10, 6, {1.0f, 0.93f, 0.70f, 1}, MB::At(at + glm::vec3(0, 2.7f, 0)));
    }
  // The park fills the one place in the grid of four columns and three rows that has no house lot,
  // so a new lot there would overlap it.
  const glm::vec3 park{-11, 0, 23};
  m.Cube({5.4f, 0.05f, 6}, Lawn, MB::At(park + glm::vec3(0, 0.025f, 2.5f)))
      .Cylinder(1.6f, 0.06f, 20, {0.45f, 0.68f, 0.86f, 1}, MB::At(park + glm::vec3(0, 0.06f, 2.4f)))
      .Cube({1.4f, 0.1f, 0.4f}, palette::Honey, MB::At(park + glm::vec3(-1.8f, 0.45f, 0.2f)))
      .Cube({1.4f, 0.4f, 0.1f}, palette::Honey, MB::At(park + glm::vec3(-1.8f, 0.65f, 0.4f)))
      .Cube({0.1f, 0.45f, 0.4f}, palette::Rubber, MB::At(park + glm::vec3(-2.4f, 0.22f, 0.2f)))
      .Cube({0.1f, 0.45f, 0.4f}, palette::Rubber, MB::At(park + glm::vec3(-1.2f, 0.22f, 0.2f)));
  for (glm::vec3 t : {glm::vec3{-13, 0, 25}, glm::vec3{-9, 0, 27}, glm::vec3{-12.5f, 0, 27.5f}}) Tree(m, t, 1.0f);
  // Trees between the lots and along the edges.
  for (float x : {-8.0f, 8.0f, -14.0f, 14.0f})
    for (float z : {3.5f, 14.5f, 25.5f}) Tree(m, {x, 0, z}, 0.8f + 0.1f * std::fmod(std::abs(x + z), 3.0f));
  // The step of 4.75 is exact in binary, so the ninth tree at x = 19 is not lost to rounding.
  for (float x = -19; x <= 19; x += 4.75f) Tree(m, {x, 0, -7}, 0.9f);
  // Mailboxes by the paths.
  for (const glm::vec3& lot : plan::HouseLot)
    m.Cube({0.06f, 0.9f, 0.06f}, palette::Rubber, MB::At(lot + glm::vec3(0.8f, 0.45f, -1.2f)))
        .Cube({0.3f, 0.25f, 0.45f}, palette::Terracotta, MB::At(lot + glm::vec3(0.8f, 0.95f, -1.2f)));
}

// The exclamation mark: a gold bar over a dot, standing on its own, facing the camera.
SceneObject* ExclamationMark(SceneObject* parent, glm::vec3 at, SceneObject* camera) {
  // The dark plate behind the gold is 0.1 wider on each side and acts as an outline. It lies
  // towards -z, which makes +z the side meant to be seen; the lock's keyhole is on +z as well.
  MB m;
  m.Cube({0.6f, 1.6f, 0.24f}, rw::UIStyle::Gold, MB::At({0, 1.45f, 0}))
      .Cube({0.6f, 0.6f, 0.24f}, rw::UIStyle::Gold, MB::At({0, 0.1f, 0}))
      .Cube({0.8f, 2.8f, 0.1f}, palette::Rubber, MB::At({0, 0.95f, -0.14f}));
  SceneObject* o = Model("Exclaimation", m, parent);
  // The position is in world space: callers add the house's own position to the offset, although
  // the sign is the house's child.
  o->GetTransform().SetPosition(at);
  o->AddComponent<LookAtCameraScript>()->cameraTransform.Reset(camera);
  // The phase depends on where the mark stands, so that neighbouring marks do not move in step.
  o->AddComponent<MarkBob>()->Phase = 0.37f * at.x + 0.23f * at.z;
  return o;
}

// The lock sign: a padlock with its shackle, facing the camera.
SceneObject* LockSign(SceneObject* parent, glm::vec3 at, SceneObject* camera) {
  MB m;
  // The crossbar's width of 1.06 is the 0.84 between the posts' centres plus one post's 0.22, so
  // it ends flush with their outer faces.
  m.Cube({1.3f, 1.05f, 0.3f}, rw::UIStyle::Warning * glm::vec4(0.9f, 0.9f, 0.9f, 1), MB::At({0, 0, 0}))
      .Cube({0.22f, 0.8f, 0.18f}, palette::Steel, MB::At({-0.42f, 0.8f, 0}))
      .Cube({0.22f, 0.8f, 0.18f}, palette::Steel, MB::At({0.42f, 0.8f, 0}))
      .Cube({1.06f, 0.22f, 0.18f}, palette::Steel, MB::At({0, 1.18f, 0}))
      .Cylinder(0.14f, 0.08f, 10, palette::Rubber, MB::At({0, 0.08f, 0.16f}, {90, 0, 0}));
  SceneObject* o = Model("Lock", m, parent);
  o->GetTransform().SetPosition(at);
  o->AddComponent<LookAtCameraScript>()->cameraTransform.Reset(camera);
  return o;
}

// The camera stands 11.5 in front of the lot and 6.5 up, looking down about 15 degrees at the
// depth of the house's centre. It starts inactive, so the overview keeps the view until a house is
// chosen.
SceneObject* CloseUp(const std::string& name, glm::vec3 lot) {
  SceneObject* v = CreateObject(name);
  // The house sits right of centre: the information panel takes the left of the screen.
  v->GetTransform().SetPosition(lot + glm::vec3(-3.8f, 6.5f, -11.5f));
  v->GetTransform().LookAt(lot + glm::vec3(-3.4f, 2.6f, 2.6f));
  v->AddComponent<VirtualCamera>()->FieldOfView = 45;
  v->SetActive(false);
  return v;
}

// What House hands back: the root that takes the house's component, and the size needed to place
// signs above the roof.
struct Built {
  SceneObject* Root;
  glm::vec3 Size;
};

// The root stands 2.6 behind the lot's front line, in the middle of the lawn. It carries the
// collider itself, so the house component added later shares its object.
Built House(const std::string& name, glm::vec3 lot, Shape shape, int colour) {
  SceneObject* root = CreateObject(name);
  root->GetTransform().SetPosition(lot + glm::vec3(0, 0, 2.6f));
  MB m;
  // Since 6 is a multiple of 3, a front colour always comes with the same roof. House 5 has colour
  // 6 and so repeats the tutorial house's pair, but with another shape.
  const glm::vec3 size = BuildShape(m, shape, Fronts[colour % 6], Roofs[colour % 3]);
  Model("Model", m, root);
  auto* box = root->AddComponent<BoxCollider>();
  box->Size = size;
  box->Center = {0, size.y / 2, 0};
  return {root, size};
}

// The zone's object is raised by half its height so the collider rests on the ground. The slab is
// lowered by the same amount: at a height of 3 the object is at y = 1.5, the slab at -1.47 within
// it, and so at 0.03 in the world.
void Boundary(const std::string& name, glm::vec3 centre, glm::vec3 size) {
  SceneObject* zone = CreateObject(name);
  zone->GetTransform().SetPosition(centre + glm::vec3(0, size.y / 2, 0));
  auto* box = zone->AddComponent<BoxCollider>();
  box->Size = size;
  zone->AddComponent<CityBoundry>();
  // Bare ground behind a striped barrier along the edge that faces the town.
  MB ground;
  ground.Cube({size.x, 0.06f, size.z}, Gravel, MB::At({0, 0.03f - size.y / 2, 0}));
  Model("Ground", ground, zone)->GetTransform().LocalPosition = {0, 0, 0};
}

void Barrier(MB& m, glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  // A 40-unit edge gets 17 posts 2.5 apart; one of 37 gets 15, about 2.64 apart. The minimum of
  // two keeps the divisions by posts - 1 from dividing by zero on short runs.
  const int posts = std::max(2, static_cast<int>(glm::length(d) / 2.5f) + 1);
  // Turns a rail's long z axis onto the line from one end to the other; a barrier along x gets 90
  // degrees.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  for (int i = 0; i < posts; ++i) {
    const glm::vec3 p = from + d * (static_cast<float>(i) / static_cast<float>(posts - 1));
    m.Cube({0.12f, 1.1f, 0.12f}, White, MB::At(p + glm::vec3(0, 0.55f, 0)));
    if (i + 1 < posts) {
      const glm::vec3 mid = from + d * ((static_cast<float>(i) + 0.5f) / static_cast<float>(posts - 1));
      const float len = glm::length(d) / static_cast<float>(posts - 1);
      m.Cube({0.08f, 0.28f, len}, (i % 2) ? White : Stripe, MB::At(mid + glm::vec3(0, 0.85f, 0), {0, yaw, 0}));
    }
  }
  // Cones at both ends.
  for (glm::vec3 p : {from, to})
    m.Cylinder(0.22f, 0.5f, 10, Stripe, MB::At(p + glm::vec3(0.6f, 0.25f, -0.6f)));
}

// Closes the north, east and west edges; the south side, where the overview camera stands, gets no
// zone or barrier. The barriers and building frames share one mesh, while each zone is an object
// of its own with a collider.
void Districts() {
  MB look;
  const float z0 = plan::TownMinZ, z1 = plan::TownMaxZ;
  Boundary("NorthDistrict", {0, 0, z1 + 7}, {2 * plan::TownMaxX + 16, 3, 14});
  Boundary("EastDistrict", {plan::TownMaxX + 6, 0, (z0 + z1) / 2}, {12, 3, z1 - z0});
  Boundary("WestDistrict", {plan::TownMinX - 6, 0, (z0 + z1) / 2}, {12, 3, z1 - z0});
  Barrier(look, {plan::TownMinX, 0, z1}, {plan::TownMaxX, 0, z1});
  Barrier(look, {plan::TownMaxX, 0, z0}, {plan::TownMaxX, 0, z1});
  Barrier(look, {plan::TownMinX, 0, z0}, {plan::TownMinX, 0, z1});
  // A few unbuilt frames and piles in the closed districts.
  for (float x : {-12.0f, 2.0f, 14.0f})
    look.Cube({3.0f, 0.15f, 3.0f}, palette::Honey, MB::At({x, 0.08f, z1 + 5}))
        .Cube({0.15f, 2.2f, 0.15f}, palette::Honey, MB::At({x - 1.4f, 1.1f, z1 + 3.6f}))
        .Cube({0.15f, 2.2f, 0.15f}, palette::Honey, MB::At({x + 1.4f, 1.1f, z1 + 3.6f}))
        .Sphere(1.1f, 8, 5, Gravel * glm::vec4(0.85f, 0.85f, 0.85f, 1), MB::At({x + 4, 0, z1 + 8}, {}, {1.4f, 0.6f, 1}));
  Model("ClosedDistricts", look);
}

}  // namespace

CityTownParts BuildCityTown(SceneObject* camera) {
  CityTownParts parts;
  MB ground;
  Streets(ground);
  for (const glm::vec3& lot : plan::HouseLot) Lot(ground, lot, true);
  Lot(ground, plan::TutorialLot, true);
  Model("Ground", ground);
  MB props;
  Props(props);
  Model("Props", props);
  Districts();

  // Indexed by house number, so it needs an entry for each of the HouseLots lots.
  const Shape shapes[] = {Shape::Cottage, Shape::Barn,      Shape::Townhouse, Shape::Studio, Shape::Tower,
                          Shape::Studio,  Shape::Townhouse, Shape::Barn,      Shape::Studio, Shape::Cottage};
  for (int i = 0; i < plan::HouseLots; ++i) {
    const glm::vec3 lot = plan::HouseLot[static_cast<size_t>(i)];
    // Colours start at 1 because the tutorial house takes 0.
    Built b = House("House" + std::to_string(i), lot, shapes[i], i + 1);
    auto* house = b.Root->AddComponent<CityHouseInstance>();
    // The offsets above the roof differ because the models' origins do: the mark reaches 0.45
    // below its origin and the lock about 0.53, so they clear the returned height by 0.75 and
    // about 0.38.
    house->ExclaimationObj.Reset(ExclamationMark(b.Root, b.Root->GetTransform().Position() + glm::vec3(0, b.Size.y + 1.2f, 0), camera));
    house->LockedObj.Reset(LockSign(b.Root, b.Root->GetTransform().Position() + glm::vec3(0, b.Size.y + 0.9f, 0), camera));
    // The marks wait for the house's state (a done house shows neither).
    house->ExclaimationObj->SetActive(false);
    house->LockedObj->SetActive(false);
    house->Cam.Reset(CloseUp("HouseCam" + std::to_string(i), lot));
    // The order must stay that of the lots, because the scene matches the loaded house data to
    // this list by position.
    parts.Houses.emplace_back(house);
  }
  // The tutorial house has a mark and a camera but no lock, and is returned apart from the list,
  // so it takes no entry of the house data.
  Built t = House("TutorialHouse", plan::TutorialLot, Shape::Cottage, 0);
  auto* tutorial = t.Root->AddComponent<TutorialHouseInstance>();
  tutorial->ExclaimationObj.Reset(
      ExclamationMark(t.Root, t.Root->GetTransform().Position() + glm::vec3(0, t.Size.y + 1.2f, 0), camera));
  tutorial->ExclaimationObj->SetActive(false);
  tutorial->Cam.Reset(CloseUp("TutorialHouseCam", plan::TutorialLot));
  parts.TutorialHouse.Reset(tutorial);
  return parts;
}

}  // namespace content
