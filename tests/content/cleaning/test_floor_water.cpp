// The floor water through the session's tools: poured while a water tool works, kept on
// the room's floor and off the rug, pushed by a squeegee, drained, and released.
#include "tests/content/cleaning/FloorWaterFixture.h"

using namespace floorwatertest;

namespace {
bool InsideRug(const glm::vec3& p) {
  const glm::vec3 half = FloorWaterScene::RugSize * 0.5f;
  // A hair inside the edge: particles put back on the side sit exactly on it.
  return p.x > -half.x + 1e-3f && p.x < half.x - 1e-3f && p.z > -half.z + 1e-3f && p.z < half.z - 1e-3f && p.y < 0.08f;
}
}  // namespace

TEST_F(FloorWaterScene, NoWaterUntilAWaterToolWorksThenAPoolOnTheBoardsBesideTheRug) {
  Hold(0, false, 0.9f, 0.2f);
  Frames(30);
  EXPECT_FALSE(Water->Water) << "the pipe in hand but not running makes no solver";
  EXPECT_EQ(Water->Particles(), 0);

  Work(true);
  Frames(60);
  ASSERT_TRUE(Water->Running());
  EXPECT_TRUE(Water->Pouring());
  const int afterOne = Water->Particles();
  EXPECT_GT(afterOne, 300);
  Frames(60);
  EXPECT_GT(Water->Particles(), afterOne) << "the pool grows while the pipe runs";
  // Poured at (0.9, 0.2) the water runs off the nearer long edge, x = 1.2.
  const glm::vec3 c = Centre();
  EXPECT_GT(c.x, 1.2f);
  EXPECT_NEAR(c.z, 0.2f, 0.5f);
  for (const auto& p : Live()) ASSERT_FALSE(InsideRug(glm::vec3(p.pos))) << "no water stands on the rug";
}

TEST_F(FloorWaterScene, OnlyTheWaterToolsPour) {
  struct Case {
    int Id;
    bool Pours;
  };
  for (Case k : {Case{0, true}, Case{6, true}, Case{2, false}, Case{3, false}, Case{1, false}}) {
    Hold(k.Id, true, -0.5f, -0.6f);
    Frames(20);
    EXPECT_EQ(Water->Pouring(), k.Pours) << "tool " << k.Id;
    EXPECT_EQ(Water->Particles() > 0, k.Pours) << "tool " << k.Id;
    Work(false);
    if (Water->Water) Water->Water->Drain(Water->Particles());
    Frames(2);
  }
}

TEST_F(FloorWaterScene, TheWaterStaysOnTheRoomsFloorAndOffTheRug) {
  // Pipe over a corner of the rug, then across the floor towards the left wall.
  Hold(0, true, 1.1f, 0.75f);
  Frames(120);
  for (int i = 0; i < 120; ++i) {
    Session->CurrentTool->SetModelPosition({1.1f + (-4.0f - 1.1f) * i / 120.0f, 1, 0.75f});
    Frame();
  }
  Work(false);
  Frames(240);
  const glm::vec3 lo = Water->FloorMin, hi = Water->FloorMax;
  const auto all = Live();
  ASSERT_GT(all.size(), 1000u);
  for (const auto& p : all) {
    const glm::vec3 x(p.pos);
    ASSERT_TRUE(x.x >= lo.x - 1e-4f && x.x <= hi.x + 1e-4f && x.z >= lo.z - 1e-4f && x.z <= hi.z + 1e-4f)
        << x.x << " " << x.z;
    ASSERT_GE(x.y, -1e-4f) << "under the boards";
    ASSERT_LT(x.y, 0.3f) << "settled water lies on the floor";
    ASSERT_FALSE(InsideRug(x)) << x.x << " " << x.z;
  }
}

TEST_F(FloorWaterScene, ASqueegeeStrokePushesThePoolAlong) {
  Hold(0, true, 0.9f, 0.0f);
  Frames(150);
  Work(false);
  Frames(60);
  const glm::vec3 before = Centre();
  ASSERT_GT(before.x, 1.2f);

  // A brush in hand: pressing and dragging moves no water.
  Hold(2, false);
  Pointer = glm::vec3(1.6f, 0, 0);
  Frame([] { rw::InputFeed::PointerButton(0, true); });
  for (int i = 0; i < 60; ++i) {
    Pointer = glm::vec3(1.6f, 0, -2.0f * i / 60.0f);
    Frame();
  }
  Frame([] { rw::InputFeed::PointerButton(0, false); });
  EXPECT_FALSE(Water->Water->Wiper);
  EXPECT_NEAR(Centre().z, before.z, 0.1f);

  // The wiper: a stroke from beside the pool towards the front of the room.
  Hold(3, false);
  Frame();
  EXPECT_TRUE(Water->Water->Wiper);
  const glm::vec3 start = Centre();
  Pointer = glm::vec3(1.8f, 0, 0);
  Frame([] { rw::InputFeed::PointerButton(0, true); });
  for (int i = 0; i < 90; ++i) {
    Pointer = glm::vec3(1.8f, 0, -2.5f * i / 90.0f);
    Frame();
  }
  Frame([] { rw::InputFeed::PointerButton(0, false); });
  const glm::vec3 after = Centre();
  EXPECT_LT(after.z, start.z - 0.5f) << "the centre of the water follows the stroke";
  EXPECT_EQ(Water->Water->renderMat->GetFloat("activeWater"), 0.0f) << "the highlight ends with the stroke";
}

TEST_F(FloorWaterScene, ThePoolDrainsAfterTheWaterStopsAndTheSolverIsReleased) {
  Hold(6, true, -0.9f, -0.5f);
  Frames(120);
  Work(false);
  const int full = Water->Particles();
  ASSERT_GT(full, 500);
  Frames(static_cast<int>(Water->DrainDelay * 60) - 10);
  EXPECT_EQ(Water->Particles(), full) << "nothing soaks away at once";
  Frames(120);
  const int part = Water->Particles();
  EXPECT_LT(part, full);
  EXPECT_GT(part, 0);
  Frames(static_cast<int>(Water->DrainTime * 60));
  EXPECT_EQ(Water->Particles(), 0);
  ASSERT_TRUE(Water->Water);
  EXPECT_FALSE(Water->Water->IsRunning()) << "dry again: the solver's buffers are released";
  EXPECT_FALSE(Water->Water->particlesBuffer.IsValid());
  EXPECT_FALSE(Water->Running());

  // Water again: the same solver starts afresh.
  Work(true);
  Frames(30);
  EXPECT_TRUE(Water->Running());
  EXPECT_GT(Water->Particles(), 0);
}

TEST_F(FloorWaterScene, APoolAtCapacityTakesItsOldestWaterForTheNewPour) {
  Water->Capacity = 512;
  Hold(0, true, 0.9f, 0.0f);
  Frames(240);
  EXPECT_EQ(Water->Particles(), 512) << "no more than the buffers hold";
  // Moved to the far long edge: new water appears there, from the old pool.
  Session->CurrentTool->SetModelPosition({-0.9f, 1, 0});
  Frames(120);
  EXPECT_EQ(Water->Particles(), 512);
  int left = 0;
  for (const auto& p : Live()) left += p.pos.x < -1.2f;
  EXPECT_GT(left, 256);
}
