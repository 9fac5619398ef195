/*
 * Lets bodies land, glide and overlap in a physics world, then checks their final positions and
 * the shared journal of contact hooks. Box and Mover attach a recorder to what they create;
 * FixedSteps runs frames until enough physics steps are done, after which the journal is read in
 * order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace rwtest;
using Texts = std::vector<std::string>;

class Collisions : public PhysicsTest {};

TEST_F(Collisions, BallLandingOnTheFloorHearsItsTag) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
  rw::SceneObject* ball = World.CreateObject("Ball", nullptr, [&](rw::SceneObject& o) {
    o.SetTag("Ball");
    o.GetTransform().LocalPosition = {0, 1, 0};
    o.AddComponent<rw::SphereCollider>()->Radius = 0.25f;
    o.AddComponent<rw::Rigidbody>()->Mass = 1;
    Record(o, "Ball");
  });
  FixedSteps(120);
  ASSERT_GE(Journal.Notes.size(), 2u);
  EXPECT_EQ(Journal.Notes[0].Text, "Floor.CollisionEnter(Ball)");
  EXPECT_EQ(Journal.Notes[0].OtherTag, "Ball");
  EXPECT_EQ(Journal.Notes[1].Text, "Ball.CollisionEnter(Floor)");
  EXPECT_EQ(Journal.Notes[1].OtherTag, "Floor");
  // It fell about 0.75 m under gravity; at rest there is no flicker of enter and exit.
  EXPECT_EQ(Journal.Count("Ball.CollisionEnter(Floor)"), 1);
  EXPECT_EQ(Journal.Count("Ball.CollisionExit(Floor)"), 0);
  // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.25 rests with its centre at 0.25.
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(ball->GetComponent<rw::Rigidbody>()->Velocity().y, 0.0f, 0.05f);

  Journal.Notes.clear();
  ball->GetTransform().SetPosition({0, 3, 0});  // game code picks it up
  FixedSteps(1);
  EXPECT_EQ(Journal.Texts(), (Texts{"Floor.CollisionExit(Ball)", "Ball.CollisionExit(Floor)"}));
}

TEST_F(Collisions, VelocitySetByGameCodeMovesTheBody) {
  rw::SceneObject* puck = World.CreateObject("Puck", nullptr, [&](rw::SceneObject& o) {
    o.AddComponent<rw::SphereCollider>();
    auto* rb = o.AddComponent<rw::Rigidbody>();
    rb->UseGravity = false;
    rb->SetVelocity({2, 0, 0});
  });
  FixedSteps(50);  // one second of fixed steps
  EXPECT_NEAR(puck->GetTransform().Position().x, 2.0f, 0.05f);
  EXPECT_NEAR(puck->GetTransform().Position().y, 0.0f, 1e-4);
}

TEST_F(Collisions, KinematicToolOverStaticRugMakesNoCollisionEvents) {
  Box("Rug", {0, 0, 0}, {3, 0.05f, 2}, false, "Dirt");
  // The tool spans y -0.05 to 0.15 and so cuts into the rug, whose top is at 0.025; even an
  // overlap makes no event when one side is kinematic and the other static.
  Mover("Tool", {0, 0.05f, 0});
  FixedSteps(10);
  EXPECT_TRUE(Journal.Notes.empty());
}

TEST_F(Collisions, ThrowingHookIsLoggedAndTheOthersStillRun) {
  struct Thrower : rw::Component {
    RW_COMPONENT(Thrower)
    void OnTriggerEnter(const rw::Contact&) override { throw std::runtime_error("boom"); }
  };
  rw::SceneObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  // Box has already added a recorder to the zone, so the thrower sits between two of them:
  // ZoneLate in the journal proves that hooks after the throw still ran.
  zone->AddComponent<Thrower>();
  Record(*zone, "ZoneLate");
  Mover("Tool", {0, 0, 0});
  rw::LogCapture log;
  FixedSteps(1);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "physics: Thrower.OnTriggerEnter: boom"));
  EXPECT_EQ(Journal.Texts(),
            (Texts{"Zone.TriggerEnter(Tool)", "ZoneLate.TriggerEnter(Tool)", "Tool.TriggerEnter(Zone)"}));
}
