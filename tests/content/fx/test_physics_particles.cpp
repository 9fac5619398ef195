// Particles against real colliders, through the physics service.
#include <gtest/gtest.h>

#include "content/fx/PhysicsParticleQuery.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;

namespace {
struct Counter : rw::Component {
  RW_COMPONENT(Counter)
  int Calls = 0;
  rw::ParticleHit Last;
  void OnParticleCollision(const rw::ParticleHit& h) override {
    ++Calls;
    Last = h;
  }
};
}  // namespace

class PhysicsParticles : public ::testing::Test, public FxWorld {
 protected:
  // Members are built in this order and destroyed in reverse, so Physics exists before Floor gets
  // its collider.
  rw::PhysicsServer Physics{World};
  // The box is 1 high and centred at -0.5, so its top face is at y = 0.
  rw::SceneObject* Floor = World.CreateObject("Floor", nullptr, [](rw::SceneObject& o) {
    o.GetTransform().LocalPosition = {0, -0.5f, 0};
    o.AddComponent<rw::BoxCollider>()->Size = {10, 1, 10};
    o.AddComponent<Counter>();
  });
  rw::ParticleSystem* Ps = Dropper("Drops");
  void SetUp() override {
    content::InstallParticleCollisions();
    // No rebound, so the drops are at rest when their height is checked.
    Ps->Bounce = 0;
  }
};

TEST_F(PhysicsParticles, DropsLandOnTheFloorColliderAndTellIt) {
  Ps->Emit(4);
  Frames(45);
  auto* counter = Floor->GetComponent<Counter>();
  ASSERT_GE(counter->Calls, 1);
  EXPECT_EQ(counter->Last.System.Get(), &Ps->Object());
  EXPECT_EQ(counter->Last.Other.Get(), Floor);
  EXPECT_NEAR(counter->Last.Point.y, 0, 1e-3f);
  for (const glm::vec3& p : Ps->Positions()) EXPECT_NEAR(p.y, 0.05f, 0.01f) << "resting on the floor";
}

TEST_F(PhysicsParticles, LayersTheSystemDoesNotCollideWithAreIgnored) {
  // An empty layer mask matches no collider, so the drop must fall through the box and Counter
  // must hear nothing.
  Ps->CollidesWith = 0;
  Ps->Emit(1);
  Frames(45);
  EXPECT_EQ(Floor->GetComponent<Counter>()->Calls, 0);
  // Below the middle of the box, which a drop held by the top face could not reach.
  EXPECT_LT(Ps->Positions()[0].y, -0.5f);
}
