// The bending stream: its path winds around the source and ends at the target, its mesh
// grows at the source, runs to the target and splashes there, and the stream is gone two
// seconds after it has run its length. A bender makes one per press.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/fx/ContortAlong.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Spline.h"
#include "game/water/WaterBender.h"
#include "game/water/WaterBendingControll.h"
#include "tests/game/water/WaterFixture.h"

using namespace watertest;

namespace {

// Makes streams from the registered template and leaves the rest to each test: one only lays out
// the path, another lets the whole run play.
struct Streams : WaterRoom {
  WaterBendingControll* Stream(glm::vec3 at) {
    rw::SceneObject* o = rw::Instantiate("Water/Stream");
    o->GetTransform().SetPosition(at);
    return o->GetComponent<WaterBendingControll>();
  }
  // Nodes are stored in the spline's own space, and the stream turns toward its target, so they
  // must be brought into world space before being compared with the source or the goal.
  static glm::vec3 NodeAt(const WaterBendingControll& s, int node) {
    return s._Spline->GetTransform().TransformPoint(s._Spline->Nodes()[static_cast<size_t>(node)].Position);
  }
};

struct WindingCase {
  int Points;
  float Radius, HeightDelta;
};

// Winding nodes replace the template's nodes from the front, and one final node is added for the
// target. The count is therefore max(2, points) + 1: 3 nodes for 0 or 1 points, 5 for 4, and 8 for
// 7.
TEST_F(Streams, ThePathWindsAroundTheSourceAndEndsAtTheTarget) {
  const glm::vec3 source{1, 0.3f, -0.5f}, goal{-1.5f, 0, 1};
  for (const WindingCase& c : {WindingCase{0, 0.3f, 0.1f}, WindingCase{1, 0.3f, 0.1f}, WindingCase{4, 0.32f, 0.16f},
                               WindingCase{7, 0.5f, 0.05f}}) {
    WaterBendingControll* s = Stream(source);
    // Copied by value, since ConfigureSpline changes the node list that these are compared with
    // afterwards.
    const std::vector<rw::SplineNode> kept(s->_Spline->Nodes().begin(), s->_Spline->Nodes().begin() + 2);
    s->_PointCount = c.Points;
    s->_Radius = c.Radius;
    s->_HeightDelta = c.HeightDelta;
    s->_target = goal;
    // Called without WaterBend, so the path is examined before any water runs along it.
    s->ConfigureSpline();
    const rw::Spline& path = *s->_Spline;
    ASSERT_EQ(path.NodeCount(), std::max(2, c.Points) + 1) << c.Points << " winding nodes";
    if (c.Points == 0) {
      // Only the final node joins the two the template keeps.
      EXPECT_EQ(path.Nodes()[0].Position, kept[0].Position);
      EXPECT_EQ(path.Nodes()[1].Direction, kept[1].Direction);
    }
    for (int i = 0; i < c.Points; ++i) {
      const glm::vec3 p = NodeAt(*s, i);
      EXPECT_NEAR(std::hypot(p.x - source.x, p.z - source.z), c.Radius, 1e-4f) << "node " << i << " on the circle";
      // The source's own height of 0.3 plays no part: with a step of 0.16 the four nodes lie at 0,
      // 0.16, 0.32 and 0.48.
      EXPECT_NEAR(p.y, c.HeightDelta * static_cast<float>(i), 1e-4f) << "heights counted from the floor";
      if (i > 0) {
        const glm::vec3 a = NodeAt(*s, i - 1) - source, b = p - source;
        // A zero dot product of neighbouring level radii means 90 degrees between them, in either
        // sense. Seven nodes thus make six quarter turns, one and a half times around.
        EXPECT_NEAR(glm::dot(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 0, 1e-4f) << "a quarter turn per node";
      }
    }
    if (c.Points > 0) {
      // A node's Direction is a point in the spline's space, not an offset from the node, hence
      // TransformPoint and the node's position on the expected side.
      const glm::vec3 d0 = s->_Spline->GetTransform().TransformPoint(path.Nodes()[0].Direction);
      EXPECT_NEAR(glm::distance(d0, NodeAt(*s, 0) + glm::vec3(0, c.Radius, 0)), 0, 1e-4f) << "node 0 rises straight up";
    }
    EXPECT_NEAR(glm::distance(NodeAt(*s, path.NodeCount() - 1), goal), 0, 1e-4f);
    const glm::vec3 facing = s->GetTransform().Forward();
    EXPECT_NEAR(glm::dot(facing, glm::normalize(glm::vec3(goal.x - source.x, 0, goal.z - source.z))), 1, 1e-4f)
        << "turned level toward the target";
    rw::Destroy(&s->Object());
    Frame();
  }
}

TEST_F(Streams, AStreamRunsToItsTargetSplashesAndGoesTwoSecondsLater) {
  const glm::vec3 goal{-1.2f, 0, 0.8f};
  WaterBendingControll* s = Stream({1, 0, 0});
  rw::Handle<rw::SceneObject> stream(&s->Object());
  rw::ParticleSystem* splash = s->_SplashParticle.Get();
  rw::DeformedMesh* mesh = s->_Spline->Object().GetComponent<rw::DeformedMesh>();
  rw::Transform& puddle = s->_PuddleParticle->GetTransform();
  // Taken before WaterBend, because the puddle's scale has already shrunk one frame later.
  const glm::vec3 puddleScale = puddle.LocalScale;
  s->WaterBend(goal);
  EXPECT_FALSE(s->_Spline->Object().ActiveSelf()) << "hidden while the puddle gathers";
  EXPECT_NEAR(glm::distance(puddle.Position(), NodeAt(*s, 0)), 0, 1e-4f) << "the puddle at the first node";
  Frame();
  EXPECT_LT(puddle.LocalScale.x, puddleScale.x);
  float front = 1e9f, lastFraction = 0;
  bool splashed = false, widened = false;
  int frames = 0;
  // The cap of 600 frames, ten seconds, turns a stream that never finishes into a failed check
  // instead of an endless loop.
  while (!s->Finished() && frames < 600) {
    Frame();
    ++frames;
    // Width, front and splash are passing states, so the loop records whether each was reached at
    // some frame rather than reading them at the end.
    widened = widened || s->_ContortAlong->Scale().y > 0.99f;
    // Vertices count only while the water is shown and moving along the path; at other times their
    // distance to the goal says nothing about the run.
    if (s->_Spline->Object().ActiveSelf() && s->_ContortAlong->Contorting()) {
      lastFraction = s->_ContortAlong->Fraction();
      float nearest = 1e9f;
      for (const glm::vec3& v : mesh->Vertices())
        nearest = std::min(nearest, glm::distance(s->_Spline->GetTransform().TransformPoint(v), goal));
      front = std::min(front, nearest);
    }
    // Both halves must hold in the same frame: a splash playing elsewhere, or one lying idle at
    // the goal, does not count.
    splashed = splashed || (splash->IsPlaying() && glm::distance(splash->GetTransform().Position(), goal) < 1e-4f);
  }
  ASSERT_TRUE(s->Finished()) << "a stream ends by itself";
  EXPECT_GE(s->RunLength(), s->TotalLength());
  EXPECT_TRUE(widened);
  // The run ends on the frame its length passes the whole: the front was at most one
  // frame's run (about 0.2 m at the end's speed) short of the target.
  EXPECT_LT(front, 0.25f) << "the stream's front reached the target";
  EXPECT_GT(lastFraction, 0.93f);
  EXPECT_TRUE(splashed) << "it splashed at the target";
  EXPECT_FALSE(s->_Spline->Object().ActiveSelf()) << "the water has run out of sight";
  // The two waits bracket the delay: the stream still exists after 1.9 s and is gone after 2.1 s.
  Seconds(1.9f);
  EXPECT_TRUE(stream);
  Seconds(0.2f);
  EXPECT_FALSE(stream) << "gone two seconds after the run";
}

TEST_F(Streams, EveryPressOfTheBenderThatHitsMakesOneStream) {
  rw::SceneObject* o = World.CreateObject("Bender");
  o->GetTransform().SetPosition({1, 0, 0});
  auto* bender = o->AddComponent<WaterBender>();
  bender->_WaterPrefab = "Water/Stream";
  Press(Pixel(-1, 1));
  Release();
  EXPECT_EQ(Count<WaterBendingControll>(), 0) << "nothing while _update is off";
  bender->_update = true;
  Press(Pixel(-1, 1));
  Release();
  Press(Pixel(0.5f, -1));
  Release();
  const auto streams = World.FindObjectsOfType<WaterBendingControll>(true);
  ASSERT_EQ(streams.size(), 2u);
  // One pixel is one centimetre in this room, so the tolerance allows the touched point to be two
  // pixels off.
  EXPECT_NEAR(glm::distance(streams[0]->_target, glm::vec3(-1, 0, 1)), 0, 0.02f) << "the touched point";
  EXPECT_EQ(streams[0]->GetTransform().Position(), glm::vec3(1, 0, 0)) << "made at the bender";
  // A template without a stream says so and makes nothing that runs.
  rw::LogCapture log;
  World.RegisterTemplate("Test/NotAStream", [](rw::SceneObject&) {});
  bender->_WaterPrefab = "Test/NotAStream";
  // Attack is called directly to get at its return value; a template lacking the component must
  // give null as well as the logged error.
  EXPECT_EQ(bender->Attack({0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "has no WaterBendingControll"));
}

}  // namespace
