// Water tubes: made at the creation point turned level toward the touched point, and
// removed by their own animation's end. The drain grill swallows foam (holder and all)
// and nothing else.
#include <glm/geometric.hpp>

#include "content/cleaning/SceneLife.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/water/DestroyAnimCallback.h"
#include "game/water/WaterGrill.h"
#include "game/water/WaterTubeController.h"
#include "tests/game/water/WaterFixture.h"

using namespace watertest;

namespace {

// The spout is an object apart from the pourer, so a tube that started at the controller's own
// place would be noticed.
struct Tubes : WaterRoom {
  WaterTubeController* Controller(glm::vec3 at) {
    rw::SceneObject* point = World.CreateObject("Spout");
    point->GetTransform().SetPosition(at);
    auto* c = World.CreateObject("Pourer")->AddComponent<WaterTubeController>();
    c->_CreationPoint.Reset(point);
    c->_WaterTubePrefab = "Water/Tube";
    return c;
  }
};

struct AimCase {
  glm::vec3 Hit;
  glm::vec3 Facing;  // zero: no turn at all
};

// Only the level part of the way to the hit turns the tube. From (1, 0.4, 0) to (1, -3, 2) it is
// (0, 0, 2), so the tube faces +z despite the drop. In the last case about a millionth is left,
// too short for a direction, and the rotation stays at identity although the hit lies 1.6 higher.
TEST_F(Tubes, ATubeStartsAtTheCreationPointTurnedLevelTowardTheHit) {
  WaterTubeController* c = Controller({1, 0.4f, 0});
  const AimCase cases[] = {
      {{-1, 0, 0}, {-1, 0, 0}},
      {{1, -3, 2}, {0, 0, 1}},  // far below: still level
      {{1.000001f, 2, 0}, {0, 0, 0}},
  };
  for (const AimCase& a : cases) {
    rw::SceneObject* tube = c->InstantiateWaterTube(a.Hit);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->GetTransform().Position(), glm::vec3(1, 0.4f, 0));
    if (glm::length(a.Facing) == 0)
      EXPECT_EQ(tube->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "too short a way to turn";
    else
      EXPECT_NEAR(glm::dot(tube->GetTransform().Forward(), a.Facing), 1, 1e-4f);
  }
}

TEST_F(Tubes, APressThatHitsPoursATubeWhichItsAnimationRemoves) {
  WaterTubeController* c = Controller({1, 0.4f, 0});
  c->_update = true;
  Press(Pixel(-1, 0));
  Release();
  auto made = World.FindObjectsOfType<DestroyAnimCallback>(true);
  ASSERT_EQ(made.size(), 1u);
  rw::Handle<rw::SceneObject> tube(&made[0]->Object());
  EXPECT_NEAR(glm::dot(tube->GetTransform().Forward(), glm::vec3(-1, 0, 0)), 1, 1e-3f);
  // The animator belongs to the tube and goes with it. The loop below therefore tests the handle
  // first and reads the state time only while the tube exists.
  auto* anim = tube->GetComponent<rw::Animator>();
  ASSERT_NE(anim, nullptr);
  while (tube && anim->StateTime() < 0.8f) Frame();
  EXPECT_TRUE(tube) << "still pouring before its clip ends";
  Seconds(0.2f);
  EXPECT_FALSE(tube) << "the clip's last event removed it";
}

// Events are passed in by hand, without an animator: an event of another name must leave the
// object alone. A frame follows each call so that a removal can take effect before the handle is
// read.
TEST_F(Tubes, OnlyTheDestroyEventRemovesTheObject) {
  rw::SceneObject* o = World.CreateObject("Gush");
  auto* cb = o->AddComponent<DestroyAnimCallback>();
  rw::Handle<rw::SceneObject> h(o);
  cb->OnAnimationEvent("Landed");
  Frame();
  EXPECT_TRUE(h);
  cb->OnAnimationEvent("AnimationCallback_Destroy");
  Frame();
  EXPECT_FALSE(h);
}

// The drain's box reaches from z -1.13 to -0.87 and up to y 0.06, and the tests place their
// objects by these bounds. Its body is kinematic and without gravity, so it stays put while things
// are moved onto it.
struct Grill : WaterRoom {
  WaterGrill* Drain = nullptr;
  void SetUp() override {
    WaterRoom::SetUp();
    content::RegisterSceneLifeTemplates(World);
    rw::SceneObject* g = World.CreateObject("DrainGrill");
    g->GetTransform().SetPosition({0, 0.01f, -1});
    g->AddComponent<rw::BoxCollider>()->Size = {0.6f, 0.1f, 0.26f};
    auto* body = g->AddComponent<rw::Rigidbody>();
    body->IsKinematic = true;
    body->UseGravity = false;
    Drain = g->AddComponent<WaterGrill>();
  }
};

TEST_F(Grill, FoamPushedOntoTheGrillGoesHolderAndAll) {
  rw::SceneObject* blob = rw::Instantiate(content::FoamBlobTemplate);
  ASSERT_NE(blob, nullptr);
  blob->GetTransform().SetPosition({0, 0.02f, 0});
  rw::Handle<rw::SceneObject> holder(blob);
  Frames(3);
  EXPECT_TRUE(holder) << "foam away from the grill stays";
  // The squeegee pulls the foam toward the player, over the grill.
  for (int i = 0; i < 20; ++i) {
    // The foam may be swallowed partway through the sweep, after which `blob` points to a
    // destroyed object; the handle has to be asked before each move. Twenty steps of 0.05 would
    // bring it to z -1, the middle of the grill.
    if (holder) blob->GetTransform().Translate({0, 0, -0.05f});
    Frame();
  }
  EXPECT_FALSE(holder);
  // One blob counts once, however many frames it spent on the way across.
  EXPECT_EQ(Drain->Swallowed(), 1);
}

// Both objects overlap the grill's box from the start: the pebble as a tagged trigger at its
// centre, the ball as a solid body whose underside at 0.03 is below the box's top at 0.06. Contact
// alone must not be enough to be swallowed.
TEST_F(Grill, ItLeavesWhatIsNotFoam) {
  rw::SceneObject* pebble = World.CreateObject("Pebble");
  pebble->SetTag("Debris");
  pebble->GetTransform().SetPosition({0, 0.02f, -1});
  auto* s = pebble->AddComponent<rw::SphereCollider>();
  s->Radius = 0.05f;
  s->IsTrigger = true;
  rw::SceneObject* rolling = World.CreateObject("Ball");
  rolling->GetTransform().SetPosition({0.1f, 0.08f, -1});
  rolling->AddComponent<rw::SphereCollider>()->Radius = 0.05f;
  rolling->AddComponent<rw::Rigidbody>()->UseGravity = false;
  rw::Handle<rw::SceneObject> a(pebble), b(rolling);
  Frames(10);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(Drain->Swallowed(), 0);
}

}  // namespace
