/*
 * Drops particles onto an imaginary floor and checks who is told about the hits and what the
 * particles do next. The particle system asks the installed query about each move; FakeFloor
 * answers, and HitLog components on the floor and on the system record the resulting callbacks.
 * SetUp installs the query in a global slot and creates a silent system 1 m up, so each test emits
 * by hand and then runs frames.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleCollision.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;
using rw::ParticleSystem;

namespace {
// The floor plane y = 0 standing in for the physics service.
struct FakeFloor : rw::ParticleCollisionQuery {
  // A handle, so it goes empty once the floor object is destroyed, even while the query stays
  // installed.
  rw::Handle<rw::SceneObject> Floor;
  uint32_t FloorLayerBit = 1u << 3;
  int Queries = 0;
  bool SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t mask,
                   rw::ParticleQueryHit& hit) override {
    // Counted before the early returns, so a test can tell a refused question from one that was
    // never asked.
    ++Queries;
    if (!(mask & FloorLayerBit)) return false;
    // Heights of the sphere's lowest point at the start and at the end of the move.
    float a = from.y - radius, b = to.y - radius;
    // Only a downward crossing counts: start on or above the plane, end below it. After this check
    // a - b is above zero, so the division below is defined.
    if (a < 0 || b >= 0) return false;
    hit.Object = Floor;
    // With radius 0.05 and a move from y = 0.25 to -0.05, a = 0.2 and b = -0.1, so the fraction is
    // 2/3 and the centre stops at y = 0.05, one radius above the floor.
    hit.Fraction = a / (a - b);
    glm::vec3 c = from + (to - from) * hit.Fraction;
    hit.Point = {c.x, 0, c.z};
    hit.Normal = {0, 1, 0};
    return true;
  }
};

struct HitLog : rw::Component {
  RW_COMPONENT(HitLog)
  std::vector<rw::ParticleHit> Hits;
  int EventsSeen = 0;
  void OnParticleCollision(const rw::ParticleHit& h) override {
    Hits.push_back(h);
    // Asked from inside the callback, so the count also shows that the events are filled in before
    // handlers run.
    if (auto* ps = h.System ? h.System->GetComponent<ParticleSystem>() : nullptr)
      EventsSeen += static_cast<int>(ps->GetCollisionEvents(h.Other.Get()).size());
  }
};
}  // namespace

class ParticleCollisions : public ::testing::Test, public FxWorld {
 protected:
  std::shared_ptr<FakeFloor> Query = std::make_shared<FakeFloor>();
  rw::SceneObject* Floor = World.CreateObject("Floor");
  HitLog* FloorLog = Floor->AddComponent<HitLog>();
  ParticleSystem* Ps = nullptr;
  HitLog* OwnLog = nullptr;
  void SetUp() override {
    Query->Floor = Floor;
    rw::SetParticleCollisionQuery(Query);
    Ps = Dropper("Spray");
    OwnLog = Ps->Object().AddComponent<HitLog>();
  }
};

TEST_F(ParticleCollisions, HitsAreReportedToTheObjectHitAndToTheSystem) {
  Ps->Emit(3);
  Frames(40);  // a fall of one metre takes about 0.45 s
  ASSERT_EQ(FloorLog->Hits.size(), 1u) << "one call per object per step, however many particles hit";
  const rw::ParticleHit& h = FloorLog->Hits[0];
  EXPECT_EQ(h.System.Get(), &Ps->Object());
  EXPECT_EQ(h.Other.Get(), Floor);
  EXPECT_NEAR(h.Point.y, 0, 1e-5f);
  // The fall is 0.95 m, the height less the radius, which gives about 4.3 m/s.
  EXPECT_LT(h.Velocity.y, -3.0f) << "the velocity it came in with";
  EXPECT_EQ(h.Normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(FloorLog->EventsSeen, 3) << "all three hits are in the system's events";
  ASSERT_EQ(OwnLog->Hits.size(), 1u);
  EXPECT_EQ(OwnLog->Hits[0].Other.Get(), Floor);
  for (const glm::vec3& p : Ps->Positions()) EXPECT_GE(p.y, 0.05f - 1e-4f) << "particles stay on the floor";
}

TEST_F(ParticleCollisions, BounceSendsParticlesBackUpAndLifetimeLossKills) {
  Ps->Bounce = 0.5f;
  Ps->Dampen = 0;
  Ps->Emit(1);
  // Stops in the very frame of the impact, before gravity changes the new velocity. The cap of 60
  // frames makes a missing hit fail instead of looping forever.
  for (int i = 0; i < 60 && FloorLog->Hits.empty(); ++i) Frames(1);
  ASSERT_EQ(Ps->ParticleCount(), 1);
  float in = FloorLog->Hits.at(0).Velocity.y;
  // The incoming velocity is negative, so -0.5 * in points up: about -4.3 becomes 2.15.
  EXPECT_NEAR(Ps->Velocities()[0].y, -0.5f * in, 1e-3f) << "on its way up again at half the speed";
  EXPECT_NEAR(Ps->Positions()[0].y, 0.05f, 1e-4f) << "resting its radius above the floor";
  Ps->Clear();
  // Costs the whole lifetime at the first hit; without it the particle would live 5 s, far longer
  // than the 40 frames run.
  Ps->LifetimeLoss = 1;
  Ps->Emit(1);
  Frames(40);
  EXPECT_EQ(Ps->ParticleCount(), 0);
}

TEST_F(ParticleCollisions, TheLayerMaskIsAskedForAndRespected) {
  // Everything except bit 3, the one FakeFloor answers to.
  Ps->CollidesWith = ~(1u << 3);
  Ps->Emit(1);
  Frames(60);
  EXPECT_GT(Query->Queries, 0);
  EXPECT_TRUE(FloorLog->Hits.empty());
  // One second of free fall from 1 m ends near y = -3.9.
  EXPECT_LT(Ps->Positions()[0].y, -1.0f) << "fell through the floor it may not touch";
}

TEST_F(ParticleCollisions, WithoutTheSlotOrWithCollisionOffNothingCollides) {
  Ps->Collision = false;
  Ps->Emit(1);
  Frames(60);
  EXPECT_EQ(Query->Queries, 0);
  // The particle is still alive, 70 frames against a lifetime of 5 s, so it now moves with
  // collision on and no query to ask.
  rw::SetParticleCollisionQuery(nullptr);
  Ps->Collision = true;
  Frames(10);
  EXPECT_TRUE(FloorLog->Hits.empty());
}

TEST_F(ParticleCollisions, AHandlerMayDestroyTheObjectHit) {
  struct Fragile : rw::Component {
    RW_COMPONENT(Fragile)
    void OnParticleCollision(const rw::ParticleHit&) override { rw::Destroy(&Object()); }
  };
  // The floor is destroyed while its hit is being delivered, with its HitLog on the same object
  // and two particles falling together.
  Floor->AddComponent<Fragile>();
  Ps->Emit(2);
  Frames(40);
  EXPECT_EQ(World.Find("Floor"), nullptr);
  Frames(5);  // the floor is gone; the query now answers a dead handle
  SUCCEED();
}
