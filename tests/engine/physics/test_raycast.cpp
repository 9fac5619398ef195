/*
 * Casts rays into a small scene of floor, rug and trigger zone and checks which object is hit,
 * where, and under which mask or length. Single casts, casts that list the hits along a ray, casts
 * against one object and rays built from a screen point are covered. Several tests change
 * transforms or switches and cast with no step in between, because a cast brings the physics side
 * up to date first, except inside a query batch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ScreenRay.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace rwtest;

// The floor's top is at y = 0 and the rug's at 0.05. The trigger zone fills 0.05 to 0.35 right
// above the rug, so a ray from above would meet it first if triggers counted as hits.
class Raycasts : public PhysicsTest {
 protected:
  int FloorLayer = 9, RugLayer = 10;
  rw::SceneObject* Floor = nullptr;
  rw::SceneObject* Rug = nullptr;
  rw::SceneObject* Zone = nullptr;

  void SetUp() override {
    rw::Layers::SetName(FloorLayer, "FloorLayer");
    rw::Layers::SetName(RugLayer, "RugLayer");
    Floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, "Floor");
    Floor->SetLayer(FloorLayer);
    Rug = Box("Rug", {0, 0.025f, 0}, {3, 0.05f, 2}, false, "Dirt");
    Rug->SetLayer(RugLayer);
    Zone = Box("Zone", {0, 0.2f, 0}, {0.5f, 0.3f, 0.5f}, true, "CleaningArea");
    // The zone shares the rug's layer, so no mask can tell them apart; only IsTrigger keeps it out
    // of the hits.
    Zone->SetLayer(RugLayer);
  }
  // Layer names are static and would otherwise carry over into later tests.
  void TearDown() override { rw::Layers::ResetNames(); }
};

TEST_F(Raycasts, PointerRayPassesThroughZonesAndHitsTheRug) {
  rw::RaycastHit hit;
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Rug);
  EXPECT_EQ(hit.Object->Tag(), "Dirt");
  EXPECT_NEAR(hit.Point.y, 0.05f, 1e-3);
  EXPECT_NEAR(hit.Distance, 4.95f, 1e-3);
  EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4);
  EXPECT_EQ(hit.HitCollider.Get(), Rug->GetComponent<rw::BoxCollider>());
}

TEST_F(Raycasts, MaskAndLengthDecideWhatIsHit) {
  struct Case {
    rw::LayerMask Mask;
    float MaxDistance;
    const char* Expect;  // nullptr: no hit
  };
  // From y = 5 the rug's top is 4.95 away: a length of 4.9 ends above it and 4.96 just reaches.
  // Bits 9 and 10 are the floor's and the rug's layers; no collider in this scene is on layer 0.
  const Case cases[] = {
      {rw::AllLayers, rw::RayInfinity, "Rug"},
      {rw::Layers::Bit(9), rw::RayInfinity, "Floor"},
      {rw::Layers::Bit(10), rw::RayInfinity, "Rug"},
      {rw::Layers::Bit(0), rw::RayInfinity, nullptr},
      {rw::AllLayers, 4.9f, nullptr},
      {rw::AllLayers, 4.96f, "Rug"},
  };
  for (const Case& c : cases) {
    rw::RaycastHit hit;
    bool got = Physics.Raycast({0.3f, 5, 0.2f}, {0, -1, 0}, hit, c.MaxDistance, c.Mask);
    if (!c.Expect) {
      EXPECT_FALSE(got) << "mask " << c.Mask << " length " << c.MaxDistance;
    } else {
      ASSERT_TRUE(got) << "mask " << c.Mask << " length " << c.MaxDistance;
      EXPECT_EQ(hit.Object->Name(), c.Expect) << "mask " << c.Mask;
    }
  }
}

TEST_F(Raycasts, SwitchedOffCollidersAreMissedAtOnce) {
  rw::RaycastHit hit;
  Rug->GetComponent<rw::BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Floor);
  // Back on before the object itself is switched off, so the second ray can reach the floor only
  // because the object is inactive.
  Rug->GetComponent<rw::BoxCollider>()->SetEnabled(true);
  Rug->SetActive(false);
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Floor);
  Rug->SetActive(true);
  // Moved this frame, before any fixed step: the ray sees the new place.
  Rug->GetTransform().SetPosition({10, 0.025f, 0});
  ASSERT_TRUE(Physics.Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Rug);
}

TEST_F(Raycasts, RaycastAllListsSolidHitsNearestFirst) {
  auto hits = Physics.RaycastAll(rw::Ray{{0, 5, 0}, {0, -1, 0}});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Object.Get(), Rug);
  EXPECT_EQ(hits[1].Object.Get(), Floor);
  EXPECT_LT(hits[0].Distance, hits[1].Distance);
  EXPECT_TRUE(Physics.RaycastAll(rw::Ray{{0, 5, 0}, {0, 1, 0}}).empty());
}

TEST_F(Raycasts, ShapesOtherThanBoxesAreHit) {
  rw::SceneObject* ball = World.CreateObject("Ball", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {5, 1, 0};
    o.AddComponent<rw::SphereCollider>()->Radius = 0.5f;
  });
  rw::SceneObject* pill = World.CreateObject("Pill", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {-5, 1, 0};
    auto* c = o.AddComponent<rw::CapsuleCollider>();
    c->Radius = 0.25f;
    // The height includes the round caps: a centre at 1 plus half of 2 puts the top at 2.0, not
    // 2.25.
    c->Height = 2;
  });
  auto mesh = std::make_shared<rw::MeshShapeData>();
  mesh->Vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  // Two triangles share the diagonal from the first to the third vertex, and the ray below comes
  // down exactly on it. By the right-hand rule their winding makes the normals point down, so a
  // ray from above has to hit the back side as well.
  mesh->Indices = {0, 1, 2, 0, 2, 3};
  rw::SceneObject* plate = World.CreateObject("Plate", nullptr, [&](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0, 3, 5};
    o.AddComponent<rw::MeshCollider>()->Mesh = mesh;
  });
  rw::RaycastHit hit;
  ASSERT_TRUE(Physics.Raycast({5, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), ball);
  EXPECT_NEAR(hit.Point.y, 1.5f, 1e-3);
  ASSERT_TRUE(Physics.Raycast({-5, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), pill);
  EXPECT_NEAR(hit.Point.y, 2.0f, 1e-3);
  ASSERT_TRUE(Physics.Raycast({0.5f, 5, 5.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), plate);
  EXPECT_NEAR(hit.Point.y, 3.0f, 1e-3);
}

TEST_F(Raycasts, BrokenMeshIsLeftOutWithOneLogLine) {
  rw::LogCapture log;
  auto mesh = std::make_shared<rw::MeshShapeData>();
  mesh->Vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 has no vertex, as there are only two. Three steps run below, yet the line may be
  // logged only once, not on every step.
  mesh->Indices = {0, 1, 7};
  World.CreateObject("Bad", nullptr, [&](rw::SceneObject& o) { o.AddComponent<rw::MeshCollider>()->Mesh = mesh; });
  FixedSteps(3);
  EXPECT_EQ(log.Count("physics: mesh collider on 'Bad' has an index past its vertices; it is left out"), 1);
}

TEST_F(Raycasts, ScreenPointRayGoesThroughThePixel) {
  // The eye is a hair off the axis because up is +y here: looking exactly along it, lookAt would
  // normalise a zero cross product and give NaN.
  glm::mat4 view = glm::lookAt(glm::vec3(0, 5, 0.001f), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
  glm::vec4 viewport(0, 0, 1280, 720);
  rw::Ray centre = rw::ScreenPointToRay(view, proj, viewport, {640, 360});
  EXPECT_NEAR(centre.Direction.y, -1.0f, 1e-3);
  // Screen y grows downwards; with this camera screen-up is world -z.
  rw::Ray lower = rw::ScreenPointToRay(view, proj, viewport, {640, 700});
  EXPECT_GT(lower.Direction.z, 0.1f);
  rw::Ray right = rw::ScreenPointToRay(view, proj, viewport, {1200, 360});
  EXPECT_GT(right.Direction.x, 0.1f);

  rw::RaycastHit hit;
  EXPECT_FALSE(Physics.RaycastFromScreen({640, 360}, hit));  // no camera yet
  rw::MainCameraRay::SetMatrices(view, proj, viewport);
  ASSERT_TRUE(Physics.RaycastFromScreen({640, 360}, hit));
  EXPECT_EQ(hit.Object.Get(), Rug);
  rw::MainCameraRay::SetSource({});
}

TEST(RaycastWithoutServer, HitsNothingAndSaysSoOnce) {
  // A world alone starts no physics server. Two casts are made and the message is counted over
  // both, so the second one has to stay quiet.
  rw::World world;
  rw::LogCapture log;
  rw::RaycastHit hit;
  EXPECT_FALSE(rw::Physics::Raycast(rw::Ray{{0, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_TRUE(rw::Physics::RaycastAll(rw::Ray{{0, 5, 0}, {0, -1, 0}}).empty());
  EXPECT_EQ(log.Count("physics: no physics server is running; ray casts hit nothing"), 1);
}

TEST(ScreenRays, EmptyViewportGivesTheCentreRay) {
  glm::mat4 view = glm::lookAt(glm::vec3(0, 5, 0.001f), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  // Dividing by a width or height of 0 would give infinity or NaN, so the pixel has to be ignored
  // and the view's centre used.
  rw::Ray r = rw::ScreenPointToRay(view, proj, {0, 0, 0, 0}, {10, 10});
  EXPECT_NEAR(r.Direction.y, -1.0f, 1e-3);
  EXPECT_FALSE(std::isnan(r.Direction.x));
}

TEST_F(Raycasts, ACollidersParentWrittenDirectlyMovesItForTheNextRay) {
  rw::SceneObject* cart = World.CreateObject("Cart");
  rw::SceneObject* bucket = World.CreateObject("Bucket", cart, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0, 1, 0};
    o.AddComponent<rw::BoxCollider>()->Size = glm::vec3(0.4f);
  });
  rw::RaycastHit hit;
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), bucket);
  // Game code writes the parent's field, not a setter; no frame passes between the rays.
  cart->GetTransform().LocalPosition.x = 6;
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Rug);
  ASSERT_TRUE(Physics.Raycast({6, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), bucket);
  // The collider's own centre moves it too.
  bucket->GetComponent<rw::BoxCollider>()->Center = {1, 0, 0};
  // 6 from the cart plus 1 from the centre; the 0.4 m box reaches only from 6.8 to 7.2, so a stale
  // centre would miss.
  ASSERT_TRUE(Physics.Raycast({7, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), bucket);
}

TEST_F(Raycasts, AnObjectsOwnRayAgreesWithRaycastAll) {
  // A handle under a tool: the tool in front does not hide it from its own ray.
  rw::SceneObject* handle = Box("Handle", {1, 0.06f, 0}, {0.1f, 0.02f, 0.1f});
  Box("Tool", {1, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
  World.CreateObject("Tip", handle, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0.5f, 0, 0};
    o.AddComponent<rw::BoxCollider>()->Size = glm::vec3(0.1f);
  });
  struct Case {
    const char* Name;
    glm::vec3 Origin;
    std::function<void()> Change;
    rw::LayerMask Mask;
  };
  // The cases run in order, and a change stays until a later one undoes it: from the fourth on the
  // handle stands at x = 2, from the sixth it is on the rug's layer. Hits are due in the first,
  // fourth and last. Over the child only, the hit belongs to Tip, not to the handle.
  const Case cases[] = {
      {"straight down through the tool", {1, 5, 0}, [] {}, rw::AllLayers},
      {"beside it", {1.3f, 5, 0}, [] {}, rw::AllLayers},
      {"over its child only", {1.5f, 5, 0}, [] {}, rw::AllLayers},
      {"moved under the ray by a field write", {2, 5, 0}, [&] { handle->GetTransform().LocalPosition.x = 2; },
       rw::AllLayers},
      {"left by the ray", {1, 5, 0}, [] {}, rw::AllLayers},
      {"on a layer the mask leaves out", {2, 5, 0}, [&] { handle->SetLayer(RugLayer); }, rw::Layers::Bit(FloorLayer)},
      {"made a trigger", {2, 5, 0}, [&] { handle->GetComponent<rw::BoxCollider>()->IsTrigger = true; },
       rw::AllLayers},
      {"solid but switched off", {2, 5, 0},
       [&] {
         // The trigger flag is undone in the same step, so the miss is down to the disabled
         // collider alone.
         handle->GetComponent<rw::BoxCollider>()->IsTrigger = false;
         handle->GetComponent<rw::BoxCollider>()->SetEnabled(false);
       },
       rw::AllLayers},
      {"switched on again", {2, 5, 0}, [&] { handle->GetComponent<rw::BoxCollider>()->SetEnabled(true); },
       rw::AllLayers},
  };
  for (const Case& c : cases) {
    c.Change();
    const rw::Ray ray{c.Origin, {0, -1, 0}};
    rw::RaycastHit own;
    const bool got = Physics.RaycastObject(ray, *handle, own, rw::RayInfinity, c.Mask);
    const rw::RaycastHit* listed = nullptr;
    const auto all = Physics.RaycastAll(ray, rw::RayInfinity, c.Mask);
    for (const rw::RaycastHit& h : all)
      if (h.Object.Get() == handle) listed = &h;
    // Stops the test on disagreement, so listed is not null once got is true. It points into all,
    // which lives until the end of this pass.
    ASSERT_EQ(got, listed != nullptr) << c.Name;
    if (!got) continue;
    EXPECT_EQ(own.HitCollider.Get(), listed->HitCollider.Get()) << c.Name;
    EXPECT_EQ(own.Point, listed->Point) << c.Name;
    EXPECT_EQ(own.Distance, listed->Distance) << c.Name;
  }
}

TEST_F(Raycasts, ABatchSyncsOnceWhenItOpens) {
  rw::RaycastHit hit;
  {
    rw::PhysicsServer::QueryBatch batch(Physics);
    Rug->GetTransform().LocalPosition.x = 10;  // a change the batch promised not to make
    {
      // Opened after the move, so a sync here would already show the floor at x = 0; a nested
      // batch leaves the outer one's picture in place.
      rw::PhysicsServer::QueryBatch inner(Physics);
      ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
      EXPECT_EQ(hit.Object.Get(), Rug) << "inside: the world as the batch opened";
    }
    ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Object.Get(), Rug) << "the inner batch closing does not sync";
  }
  ASSERT_TRUE(Physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object.Get(), Floor) << "after the batch every cast syncs again";
}
