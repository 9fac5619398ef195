/*
 * Builds the shop room as scene objects, laid out largely from the shopplan constants. Small
 * helpers turn a MeshBuilder into an object, place a virtual camera, make a tagged trigger box or
 * add a navigation obstacle, and the Build functions combine them into the floor, walls, counter,
 * stands, leaderboard, podium and shelf area. BuildShopRoom runs these in turn and gathers handles
 * to the main pieces in ShopRoomParts. The camera rig is made first but snapped last, once
 * PlayerCamera, the one view that starts active, is in place.
 */
#include "content/shop/ShopRoom.h"

#include "content/art/Palette.h"
#include "content/art/Workshop.h"
#include "content/shop/ShopFloorPlan.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UIFactory.h"
#include "game/shop/CleanedCarModel.h"
#include "game/shop/CleanedCarpetCatalogue.h"

namespace content {
namespace {
using namespace rw;
using namespace palette;
namespace plan = shopplan;

// The shapes in the builder carry their own colours, so the tint is white by default and leaves
// them as they are. BuildWalls does the opposite for the plaster: white shapes with a coloured
// tint, which puts the colour in the material.
SceneObject* Model(const std::string& name, MeshBuilder& mesh, SceneObject* parent = nullptr,
                   glm::vec4 tint = glm::vec4(1)) {
  SceneObject* o = CreateObject(name, parent);
  o->AddComponent<MeshRenderer>(mesh.FlatShade().Build(name), Material::MakeLit(tint));
  return o;
}

SceneObject* View(const std::string& name, glm::vec3 at, glm::vec3 lookAt, float fov, bool active) {
  SceneObject* v = CreateObject(name);
  // The position has to be set before LookAt, since the turn is worked out from where the object
  // stands.
  v->GetTransform().SetPosition(at);
  v->GetTransform().LookAt(lookAt);
  v->AddComponent<VirtualCamera>()->FieldOfView = fov;
  v->SetActive(active);
  return v;
}

SceneObject* Zone(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size) {
  SceneObject* z = CreateObject(name);
  z->SetTag(tag);
  // `at` is the point on the floor, while the box is centred on its object, so the object is
  // lifted by half the height. A zone 2 high placed at y 0 gets its centre at y 1 and covers 0 to
  // 2.
  z->GetTransform().SetPosition(at + glm::vec3(0, size.y / 2, 0));
  auto* box = z->AddComponent<BoxCollider>();
  box->Size = size;
  box->IsTrigger = true;
  return z;
}

// The floor: boards (their own object, so a decoration can change them) and the walkable
// surface for the customers.
SceneObject* BuildFloor() {
  // The depth follows the plan, but the plane is centred on x 0, so it covers MinX to MaxX only
  // while those two lie equally far from zero.
  MeshBuilder floor;
  floor.Plane({plan::MaxX - plan::MinX, plan::MaxZ - plan::MinZ}, 1, 1, glm::vec4(1),
              MeshBuilder::At({0, 0, (plan::MinZ + plan::MaxZ) / 2}));
  SceneObject* o = CreateObject("Floor");
  auto mat = Material::MakeLit(Honey);
  mat->TextureScale = {6, 5};
  o->AddComponent<MeshRenderer>(floor.Build("Floor"), mat);
  // The walkable area comes from the plan's own geometry and not from the drawn mesh, so a new
  // look for the floor leaves the customers' paths alone. The Floor object stays at the origin,
  // which keeps the plan's coordinates valid as they are.
  const NavGeometry g = plan::NavigationGeometry();
  auto* surface = o->AddComponent<NavMeshSurface>();
  surface->Vertices = g.Vertices;
  surface->Indices = g.Indices;
  // Boards drawn over the plain floor, in the workshop's warm honey.
  MeshBuilder boards;
  // A 0.48 board on a 0.5 step leaves a gap of 0.02: the first covers MinX + 0.01 to MinX + 0.49
  // and the next starts at MinX + 0.51. The 24 steps span 12 units, so a wider room needs more
  // boards.
  for (int i = 0; i < 24; ++i)
    boards.Cube({0.48f, 0.01f, plan::MaxZ - plan::MinZ},
                (i % 2) ? Honey : Honey * glm::vec4(0.94f, 0.93f, 0.92f, 1),
                MeshBuilder::At({plan::MinX + 0.25f + 0.5f * static_cast<float>(i), 0.005f, (plan::MinZ + plan::MaxZ) / 2}));
  Model("Boards", boards, o);
  return o;
}

// Walls: the brick skirting first, then the cream plaster (the decoration's wall surface).
SceneObject* BuildWalls() {
  SceneObject* walls = CreateObject("Walls");
  const float h = plan::WallHeight, back = plan::MaxZ;
  MeshBuilder brick;
  // The 12 and 10 are literal lengths centred on x 0 and z 1, so these walls reach x -6 to 6 and z
  // -4 to 6, and the plan's bounds have to agree with them. The back brick comes forward to back -
  // 0.09 while the plaster starts at back, so the skirting stands out from the wall.
  brick.Cube({12, 0.5f, 0.14f}, Brick, MeshBuilder::At({0, 0.25f, back - 0.02f}))
      .Cube({0.14f, 0.5f, 10}, Brick, MeshBuilder::At({plan::MaxX + 0.02f, 0.25f, 1}))
      .Cube({0.14f, 0.5f, plan::MaxZ - plan::DoorMaxZ}, Brick,
            MeshBuilder::At({plan::MinX - 0.02f, 0.25f, (plan::MaxZ + plan::DoorMaxZ) / 2}));
  Model("Skirting", brick, walls);
  MeshBuilder plaster;
  // The door wall is three boxes: one past DoorMaxZ, one above the opening and one before
  // DoorMinZ. The middle one fills from 2.4 up to h; a wall of 3.4, say, gives a box 1 high
  // centred at 2.9. WallHeight therefore has to be more than 2.4.
  plaster.Cube({12, h, 0.1f}, glm::vec4(1), MeshBuilder::At({0, h / 2, back + 0.05f}))
      .Cube({0.1f, h, 10}, glm::vec4(1), MeshBuilder::At({plan::MaxX + 0.05f, h / 2, 1}))
      .Cube({0.1f, h, plan::MaxZ - plan::DoorMaxZ}, glm::vec4(1),
            MeshBuilder::At({plan::MinX - 0.05f, h / 2, (plan::MaxZ + plan::DoorMaxZ) / 2}))
      .Cube({0.1f, h - 2.4f, plan::DoorMaxZ - plan::DoorMinZ}, glm::vec4(1),
            MeshBuilder::At({plan::MinX - 0.05f, 2.4f + (h - 2.4f) / 2, (plan::DoorMinZ + plan::DoorMaxZ) / 2}))
      .Cube({0.1f, h, plan::DoorMinZ - plan::MinZ}, glm::vec4(1),
            MeshBuilder::At({plan::MinX - 0.05f, h / 2, (plan::DoorMinZ + plan::MinZ) / 2}));
  SceneObject* p = Model("Plaster", plaster, walls, CreamWall);
  p->GetComponent<MeshRenderer>()->SharedMaterial->TextureScale = {4, 2};
  // Door frame.
  MeshBuilder door;
  door.Cube({0.16f, 2.4f, 0.12f}, HoneyDark, MeshBuilder::At({plan::MinX, 1.2f, plan::DoorMinZ}))
      .Cube({0.16f, 2.4f, 0.12f}, HoneyDark, MeshBuilder::At({plan::MinX, 1.2f, plan::DoorMaxZ}))
      .Cube({0.16f, 0.14f, plan::DoorMaxZ - plan::DoorMinZ + 0.12f}, HoneyDark,
            MeshBuilder::At({plan::MinX, 2.4f, (plan::DoorMinZ + plan::DoorMaxZ) / 2}));
  // Has no parent, so the frame is not part of the Walls object that BuildShopRoom hands out, and
  // hiding the walls leaves it standing.
  Model("DoorFrame", door);
  return walls;
}

// The size is centred on the object's origin. That fits the counter and the podium step, whose
// origins lie in the middle of their boxes. The stands and the shelf area have their origin on the
// floor, so they set Center to half the height afterwards.
void Obstacle(SceneObject* o, glm::vec3 size) { o->AddComponent<NavMeshObstacle>()->Size = size; }

void BuildCounter() {
  MeshBuilder m;
  const glm::vec3 c = plan::CounterCenter, s = plan::CounterSize;
  // Body and top slab together fill exactly s.y around the origin: with s.y = 1 the body runs from
  // -0.5 to 0.44 and the slab from 0.44 to 0.5. The things on the counter are placed from s.y / 2
  // for that reason.
  m.Cube({s.x, s.y - 0.06f, s.z}, HoneyDark, MeshBuilder::At({0, -0.03f, 0}))
      .Cube({s.x + 0.1f, 0.06f, s.z + 0.12f}, Honey, MeshBuilder::At({0, s.y / 2 - 0.03f, 0}))
      .Cube({s.x - 0.2f, 0.08f, 0.02f}, Terracotta, MeshBuilder::At({0, 0.1f, -s.z / 2 - 0.01f}))
      // A bell, a till and a potted plant on the top.
      .Cylinder(0.06f, 0.05f, 12, Steel, MeshBuilder::At({-1.6f, s.y / 2 + 0.025f, -0.1f}))
      .Sphere(0.05f, 10, 6, Steel * glm::vec4(1.1f, 1.05f, 0.9f, 1), MeshBuilder::At({-1.6f, s.y / 2 + 0.07f, -0.1f}))
      .Cube({0.4f, 0.25f, 0.3f}, Rubber, MeshBuilder::At({0.8f, s.y / 2 + 0.125f, 0}))
      .Cylinder(0.14f, 0.22f, 12, Terracotta, MeshBuilder::At({2.0f, s.y / 2 + 0.11f, 0.1f}))
      .Sphere(0.2f, 10, 7, UIStyle::Green, MeshBuilder::At({2.0f, s.y / 2 + 0.36f, 0.1f}));
  SceneObject* counter = Model("Counter", m);
  counter->GetTransform().SetPosition(c);
  Obstacle(counter, s);
}

std::vector<Handle<CleanedCarModel>> BuildStands() {
  std::vector<Handle<CleanedCarModel>> stands;
  for (int i = 0; i < plan::StandCount; ++i) {
    const glm::vec3 p = plan::StandPosition(i);
    SceneObject* stand = CreateObject("Stand" + std::to_string(i));
    stand->GetTransform().SetPosition(p);
    MeshBuilder frame;
    frame.Cube({0.4f, 0.08f, 1.2f}, HoneyDark, MeshBuilder::At({0, 0.04f, 0}))
        .Cube({0.06f, 2.0f, 0.06f}, HoneyDark, MeshBuilder::At({0, 1.0f, -0.6f}))
        .Cube({0.06f, 2.0f, 0.06f}, HoneyDark, MeshBuilder::At({0, 1.0f, 0.6f}))
        .Cube({0.08f, 0.06f, 1.3f}, Honey, MeshBuilder::At({0, 1.95f, 0}));
    Model("Frame", frame, stand);
    // The rug hangs from the top bar facing the room (+x).
    SceneObject* rug = CreateObject("Rug", stand);
    // The plane lies flat until -90 about z points its upper side to +x and stands its 1.6 side
    // upright. Centred at 1.1 it hangs from 1.9 down to 0.3, just under the bar's lower edge at
    // 1.92, and x 0.06 keeps it clear of the bar, which ends at 0.04.
    rug->GetTransform().LocalPosition = {0.06f, 1.1f, 0};
    rug->GetTransform().SetLocalEulerAngles({0, 0, -90});
    auto* rr = rug->AddComponent<MeshRenderer>(MeshBuilder().Plane({1.6f, 1.1f}).Build("StandRug"),
                                              Material::MakeLit({0.8f, 0.7f, 0.6f, 1}));
    Obstacle(stand, {0.5f, 2.0f, 1.3f});
    stand->GetComponent<NavMeshObstacle>()->Center = {0, 1, 0};
    SceneObject* cam = CreateObject("RugCam" + std::to_string(i));
    // The camera is not a child of the stand, so its place is worked out from p. It stands on the
    // +x side, which the rug faces, and aims at 1.1, the height of the rug's middle.
    cam->GetTransform().SetPosition(p + glm::vec3(3.0f, 1.4f, 0.4f));
    cam->GetTransform().LookAt(p + glm::vec3(0, 1.1f, 0));
    cam->AddComponent<VirtualCamera>()->FieldOfView = 45;
    cam->SetActive(false);
    auto* model = stand->AddComponent<CleanedCarModel>();
    model->RugCam.Reset(cam);
    model->RugRenderer.Reset(rr);
    stands.emplace_back(model);
  }
  SceneObject* catalogue = CreateObject("CleanedCarpetCatalogue");
  // The catalogue gets the same handles in the same order as the caller, so index i means stand i
  // in both.
  catalogue->AddComponent<CleanedCarpetCatalogue>()->DisplayModels = stands;
  return stands;
}

SceneObject* BuildLeaderboard() {
  MeshBuilder m;
  m.Cube({3.0f, 1.8f, 0.08f}, HoneyDark).Cube({2.8f, 1.6f, 0.02f}, Rubber * glm::vec4(1.2f, 1.4f, 1.3f, 1),
                                              MeshBuilder::At({0, 0, -0.05f}));
  // Five bars stand in for lines of text, shorter towards the bottom: 2.4 wide at r = 0 and 1.4 at
  // r = 4. The shift of -0.1 a row keeps their -x ends nearly level, at -1.2 and -1.1. The z of
  // -0.065 lays them right on the dark panel, whose face is at -0.06.
  for (int r = 0; r < 5; ++r)
    m.Cube({2.4f - 0.25f * static_cast<float>(r), 0.12f, 0.01f}, r == 0 ? UIStyle::Gold : CreamWall,
           MeshBuilder::At({-0.1f * static_cast<float>(r), 0.55f - 0.28f * static_cast<float>(r), -0.065f}));
  SceneObject* board = Model("LeaderboardBoard", m);
  board->GetTransform().SetPosition(plan::LeaderboardCenter);
  return board;
}

SceneObject* BuildTopFans(std::vector<Handle<SceneObject>>& closeUps) {
  SceneObject* podium = CreateObject("TopFans");
  MeshBuilder base;
  base.Cube(plan::PodiumSize, Terracotta);
  SceneObject* step = Model("Podium", base, podium);
  step->GetTransform().SetPosition(plan::PodiumCenter);
  Obstacle(step, plan::PodiumSize);
  // One colour for each fan, so TopFanCount must not go above 3 unless colours are added here.
  const glm::vec4 shirts[] = {UIStyle::Gold, Steel, Terracotta};
  for (int i = 0; i < plan::TopFanCount; ++i) {
    const glm::vec3 p = plan::TopFanPosition(i);
    MeshBuilder fan;
    fan.Cube({0.36f, 0.7f, 0.22f}, shirts[i], MeshBuilder::At({0, 0.85f, 0}))
        .Cube({0.3f, 0.5f, 0.2f}, Rubber, MeshBuilder::At({0, 0.25f, 0}))
        .Sphere(0.14f, 10, 7, {0.9f, 0.75f, 0.6f, 1}, MeshBuilder::At({0, 1.38f, 0}))
        // A picture frame the fan holds, where the online fan's picture will show.
        .Cube({0.34f, 0.28f, 0.03f}, CreamWall, MeshBuilder::At({0, 0.95f, -0.14f}));
    SceneObject* f = Model("Fan" + std::to_string(i), fan, podium);
    f->GetTransform().SetPosition(p);
    f->GetTransform().SetEulerAngles({0, 180, 0});
    SceneObject* cam = CreateObject("TopFanCam" + std::to_string(i));
    // The fan's origin is at its feet, so these offsets are heights above the podium's top: the
    // lens at 1.2, aimed at 1.0 on the chest.
    cam->GetTransform().SetPosition(p + glm::vec3(0, 1.2f, -1.8f));
    cam->GetTransform().LookAt(p + glm::vec3(0, 1.0f, 0));
    cam->AddComponent<VirtualCamera>()->FieldOfView = 40;
    cam->SetActive(false);
    closeUps.emplace_back(cam);
  }
  return podium;
}

void BuildWalkInShopArea() {
  SceneObject* area = CreateObject("WalkInShopArea");
  area->GetTransform().SetPosition(plan::WalkInShopCenter);
  // The obstacle is set before the template check, so customers walk round the area whichever
  // shelves end up in it.
  Obstacle(area, plan::ShelvesSize);
  area->GetComponent<NavMeshObstacle>()->Center = {0, plan::ShelvesSize.y / 2, 0};
  // The shelves of the walk-in shop fill this area when their template exists; until
  // then a plain shelf unit stands there.
  if (World::Current().HasTemplate("Shop/WalkInShop")) {
    Instantiate("Shop/WalkInShop", area);
    return;
  }
  MeshBuilder m;
  const glm::vec3 s = plan::ShelvesSize;
  // The shelves come at heights 0.1, 0.75, 1.4 and 2.05. The upright below is ShelvesSize.y high,
  // so that has to be a little over 2.05 to reach the top shelf.
  for (int k = 0; k < 4; ++k)
    m.Cube({s.x, 0.05f, s.z}, Honey, MeshBuilder::At({0, 0.1f + 0.65f * static_cast<float>(k), 0}));
  m.Cube({0.05f, s.y, s.z}, HoneyDark, MeshBuilder::At({s.x / 2, s.y / 2, 0}));
  Model("Shelves", m, area);
}

}  // namespace

ShopRoomParts BuildShopRoom() {
  ShopRoomParts parts;
  WorkshopLight({50, 210, 0});
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->BackgroundColor = {0.90f, 0.86f, 0.80f, 1};
  auto* rig = cam->AddComponent<CameraRig>();
  rig->DefaultBlendTime = 1.2f;
  parts.Rig.Reset(rig);
  parts.Floor.Reset(BuildFloor());
  parts.Walls.Reset(BuildWalls());
  BuildCounter();
  parts.Stands = BuildStands();
  parts.Leaderboard.Reset(BuildLeaderboard());
  parts.TopFans.Reset(BuildTopFans(parts.TopFanCams));
  BuildWalkInShopArea();
  // The counter's trigger stands at the first line place, the exit's at the front.
  Zone("CounterTrigger", "Counter", plan::WaitPositions()[0], plan::CounterTriggerSize);
  // The handles in parts do not include the two zones; their tags are what tells them apart.
  Zone("RejectedTrigger", "Rejected", plan::ExitPoint, plan::ExitTriggerSize);

  parts.PlayerCamera.Reset(View("PlayerCamera", {0.0f, 5.2f, -9.0f}, {0.2f, 1.0f, 2.0f}, 55, true));
  parts.LeaderBoardCam.Reset(View("LeaderBoardCam", plan::LeaderboardCenter + glm::vec3(0.6f, -0.3f, -4.2f),
                                  plan::LeaderboardCenter, 45, false));
  parts.TopFanCam.Reset(View("TopFanCam", {3.2f, 2.4f, -5.2f}, plan::PodiumCenter + glm::vec3(0, 0.9f, 0), 45, false));
  parts.WalkInShopCam.Reset(View("WalkInShopCam", plan::WalkInShopCenter + glm::vec3(-4.0f, 1.9f, -0.8f),
                                 plan::WalkInShopCenter + glm::vec3(0, 1.1f, 0), 50, false));
  // Snapping has to wait until PlayerCamera exists, so that the room opens on that view instead of
  // blending towards it for 1.2 seconds.
  rig->Snap();
  return parts;
}

}  // namespace content
