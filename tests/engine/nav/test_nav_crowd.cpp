// The crowd on the shop's own floor: agents reach random reachable points, stay on the
// mesh, keep apart, stop and walk on, and give up cleanly on goals they cannot reach.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <random>

#include "content/shop/ShopFloorPlan.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavService.h"

namespace {
using namespace rw;
namespace plan = content::shopplan;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool InsideGrown(const NavBox& b, const glm::vec3& p, float grow) {
  return p.x > b.Min.x - grow && p.x < b.Max.x + grow && p.z > b.Min.z - grow && p.z < b.Max.z + grow;
}

class ShopCrowd : public ::testing::Test {
 protected:
  World world;
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    const NavGeometry g = plan::NavigationGeometry();
    world.CreateObject("Floor", nullptr, [&](SceneObject& o) {
      auto* s = o.AddComponent<NavMeshSurface>();
      s->Vertices = g.Vertices;
      s->Indices = g.Indices;
    });
    for (const plan::Fixture& f : plan::Fixtures())
      world.CreateObject(f.Name, nullptr, [&](SceneObject& o) {
        o.GetTransform().SetPosition(f.Center);
        o.AddComponent<NavMeshObstacle>()->Size = f.Size;
      });
  }
  NavMeshAgent* Agent(const std::string& name, const glm::vec3& at) {
    SceneObject* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(Dt);
  }
};

TEST_F(ShopCrowd, TheShopFloorBuildsWithTheFixturesCutOut) {
  NavService& nav = NavService::Of(world);
  ASSERT_TRUE(nav.Rebuild());
  EXPECT_STREQ(nav.BackendName(), "recast");
  glm::vec3 p;
  EXPECT_TRUE(nav.NearestPoint({0, 0, 0}, 0.1f, p));
  // The middle of the counter is no floor for anybody.
  EXPECT_FALSE(nav.NearestPoint(plan::CounterCenter - glm::vec3(0, plan::CounterCenter.y, 0), 0.1f, p));
  for (const glm::vec3& w : plan::WaitPositions()) EXPECT_TRUE(nav.NearestPoint(w, 0.1f, p)) << w.x << "," << w.z;
  for (const glm::vec3& s : plan::SpawnPositions()) EXPECT_TRUE(nav.NearestPoint(s, 0.1f, p)) << s.x << "," << s.z;
  EXPECT_TRUE(nav.NearestPoint(plan::ExitPoint, 0.1f, p));
}

class ShopCrowdSeeds : public ShopCrowd, public ::testing::WithParamInterface<unsigned> {};

TEST_P(ShopCrowdSeeds, TwentyAgentsReachRandomPointsWithoutLeavingTheFloorOrOverlapping) {
  NavService& nav = NavService::Of(world);
  ASSERT_TRUE(nav.Rebuild());
  std::mt19937 rng(GetParam());
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  // Starts and goals at least a body apart, so the crowd has a way to settle.
  auto farFromAll = [](const std::vector<glm::vec3>& taken, const glm::vec3& p) {
    for (const glm::vec3& q : taken)
      if (Flat(p, q) < 1.2f) return false;
    return true;
  };
  // Reachable from the door, where every customer comes in.
  auto reachable = [&](const glm::vec3& p) {
    glm::vec3 nearest;
    return nav.Reachable(plan::SpawnPositions()[0], p, nearest) && Flat(nearest, p) < 0.05f;
  };
  std::vector<glm::vec3> starts;
  while (starts.size() < 20) {
    glm::vec3 p;
    ASSERT_TRUE(nav.RandomPoint(rng, p));
    if (reachable(p) && farFromAll(starts, p)) starts.push_back(p);
  }
  while (goals.size() < 20) {
    glm::vec3 p;
    ASSERT_TRUE(nav.RandomPoint(rng, p));
    if (reachable(p) && farFromAll(goals, p)) goals.push_back(p);
  }
  for (int i = 0; i < 20; ++i) agents.push_back(Agent("Walker" + std::to_string(i), starts[i]));
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(agents[i]->IsPlaced());
    agents[i]->StoppingDistance = 0.25f;
    ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
  }
  const std::vector<plan::Fixture>& fixtures = plan::Fixtures();
  float worstOverlap = 0;
  int frames = 0;
  // The room is 12 m by 10 m and walkers go 1.5 m/s: 30 s is far more than a walk takes.
  for (; frames < 30 * 60; ++frames) {
    Frames(1);
    bool allThere = true;
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 p = agents[i]->GetTransform().Position();
      glm::vec3 onMesh;
      ASSERT_TRUE(nav.NearestPoint(p, 0.05f, onMesh)) << "walker " << i << " left the floor at " << p.x << "," << p.z;
      for (const plan::Fixture& f : fixtures)
        ASSERT_FALSE(InsideGrown({f.Center - f.Size * 0.5f, f.Center + f.Size * 0.5f}, p, 0.05f))
            << "walker " << i << " is inside " << f.Name;
      for (int j = i + 1; j < 20; ++j) {
        const glm::vec3 q = agents[j]->GetTransform().Position();
        worstOverlap = std::max(worstOverlap, agents[i]->Radius + agents[j]->Radius - Flat(p, q));
      }
      allThere = allThere && !agents[i]->HasPath();
    }
    if (allThere) break;
  }
  EXPECT_LT(frames, 30 * 60) << "not everybody arrived";
  // Those who stepped aside for late comers are back on their places a moment later.
  Frames(120);
  for (int i = 0; i < 20; ++i) EXPECT_LE(Flat(agents[i]->GetTransform().Position(), goals[i]), 0.3f) << "walker " << i;
  // The crowd steers apart but lets bodies brush while squeezing past each other.
  EXPECT_LT(worstOverlap, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Draws, ShopCrowdSeeds, ::testing::Range(10u, 18u));

TEST_F(ShopCrowd, AStoppedAgentStandsAndWalksOnWhenGivenANewGoal) {
  NavMeshAgent* a = Agent("Walker", plan::SpawnPositions()[0]);
  Frames(1);
  ASSERT_TRUE(a->SetDestination({4, 0, 0}));
  Frames(60);
  a->Stop();
  Frames(30);
  const glm::vec3 stopped = a->GetTransform().Position();
  Frames(60);
  EXPECT_LT(Flat(a->GetTransform().Position(), stopped), 0.01f);
  EXPECT_TRUE(a->IsStopped());
  ASSERT_TRUE(a->SetDestination({4, 0, 0}));
  Frames(10 * 60);
  EXPECT_LE(Flat(a->GetTransform().Position(), {4, 0, 0}), a->StoppingDistance + 0.05f);
  EXPECT_TRUE(a->IsStopped());
}

TEST_F(ShopCrowd, AWalkToTheQueueGoesAroundTheFixtures) {
  // From the door to the counter's place: the line along the stands and the counter.
  NavMeshAgent* a = Agent("Customer", plan::SpawnPositions()[0]);
  Frames(1);
  ASSERT_TRUE(a->SetDestination(plan::WaitPositions()[0]));
  Frames(15 * 60);
  EXPECT_LE(Flat(a->GetTransform().Position(), plan::WaitPositions()[0]), a->StoppingDistance + 0.05f);
}

TEST_F(ShopCrowd, AnUnreachableGoalStopsTheAgentAtTheNearestPointWithOneLogLine) {
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  Frames(1);
  LogCapture log;
  // Inside the counter: the nearest floor is in front of it.
  const glm::vec3 goal{plan::CounterCenter.x, 0, plan::CounterCenter.z};
  ASSERT_TRUE(a->SetDestination(goal));
  for (int i = 0; i < 10 * 60; ++i) {
    a->SetDestination(goal);  // asked again every frame, as game code does
    Frames(1);
  }
  EXPECT_EQ(log.Count("cannot reach"), 1);
  EXPECT_TRUE(a->IsStopped());
  const glm::vec3 p = a->GetTransform().Position();
  glm::vec3 nearest;
  ASSERT_TRUE(NavService::Of(world).Reachable(p, goal, nearest));
  EXPECT_LE(Flat(p, nearest), a->StoppingDistance + 0.05f);
  // It stands in front of the counter, not somewhere else in the room.
  EXPECT_LT(Flat(p, goal), plan::CounterSize.z * 0.5f + 0.3f + 0.3f);
}

TEST(NavWithoutFloor, AgentsWalkStraightOnTheNullBackend) {
  World world;
  SceneObject* o = world.CreateObject("Walker");
  auto* a = o->AddComponent<NavMeshAgent>();
  a->Speed = 2;
  world.Tick(1.0f / 60);
  EXPECT_STREQ(NavService::Of(world).BackendName(), "null");
  ASSERT_TRUE(a->SetDestination({3, 0, 4}));
  for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60);
  EXPECT_LT(glm::length(o->GetTransform().Position() - glm::vec3(2.4f, 0, 3.2f)), 0.1f);  // 4 m of 5 at 2 m/s
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60);
  EXPECT_LT(glm::length(o->GetTransform().Position() - glm::vec3(3, 0, 4)), 0.11f);
  EXPECT_TRUE(a->IsStopped());
}

TEST(NavWithoutFloor, ABadSurfaceLogsAndFallsBackToStraightLines) {
  World world;
  LogCapture log;
  world.CreateObject("Floor", nullptr, [](SceneObject& o) {
    auto* s = o.AddComponent<NavMeshSurface>();
    s->Vertices = {{0, 0, 0}, {1, 0, 0}};
    s->Indices = {0, 1, 5};
  });
  world.Tick(1.0f / 60);
  EXPECT_STREQ(NavService::Of(world).BackendName(), "null");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation mesh could not be built"));
}

}  // namespace
