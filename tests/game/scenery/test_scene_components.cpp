// The scene's living bits one component at a time, without the cleaning scene: the room's
// foam bound, the rotary spray's shove and the rug's layout of debris and handles.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "game/scenery/DebrisShove.h"
#include "game/scenery/FoamInSession.h"
#include "game/scenery/SceneLife.h"
#include "game/scenery/TriggerRemove.h"
#include "game/session/GameManager.h"
#include "tests/support/FrameDriver.h"

namespace {

// Sets up small objects by hand in a bare World and drives each component directly, by adding it,
// calling its collision handler or LayOut, or stepping frames. The foam tests share the static
// list behind FoamInSession::Live(), so their fixture empties it first. The shove tests forge
// particle hits instead of simulating a spray. The layout tests put recorders in place of the
// builders, so that positions can be checked as plain data.
struct Unit : ::testing::Test, rwtest::FrameDriver<Unit, false> {
  rw::World World;
};

// ---- FoamInSession -----------------------------------------------------------------

struct FoamBound : Unit {
  // The list is shared by all worlds. Entries left from an earlier test would count towards the
  // bound and make blobs pop too early.
  void SetUp() override { FoamInSession::Live().clear(); }
  // A blob as the foam template makes it: the root with the bubble under it.
  rw::SceneObject* Blob() {
    rw::SceneObject* root = World.CreateObject("Blob");
    // The component sits on the child while callers get the root, so a handle on the result shows
    // whether popping takes the whole blob and not just its bubble.
    World.CreateObject("Bubble", root)->AddComponent<FoamInSession>();
    return root;
  }
};

TEST_F(FoamBound, TheSessionLearnsOfEachBubble) {
  auto* session = World.CreateObject("Session")->AddComponent<GameManager>();
  // The instance has to be set before the blob is made, because the bubble reports itself to the
  // session it finds there.
  GameManager::instance.Reset(session);
  rw::SceneObject* blob = Blob();
  ASSERT_EQ(session->FoamParticles.size(), 1u);
  EXPECT_EQ(session->FoamParticles[0].Get(), &blob->GetTransform().Child(0)->Object());
  // The static must not go on naming this test's session once its World is gone.
  GameManager::instance.Reset(nullptr);
}

TEST_F(FoamBound, PastTheRoomsBoundTheOldestBlobPops) {
  std::vector<rw::Handle<rw::SceneObject>> blobs;
  // Three more than the bound are made, so exactly blobs 0, 1 and 2 have to go and blob 3 is the
  // oldest survivor.
  for (int i = 0; i < FoamInSession::MaxRoomFoam + 3; ++i) blobs.emplace_back(Blob());
  Frames(1);  // destruction lands at the end of the frame
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(blobs[static_cast<size_t>(i)]) << "blob " << i << " is among the oldest";
  for (size_t i = 3; i < blobs.size(); ++i) EXPECT_TRUE(blobs[i]);
  EXPECT_EQ(static_cast<int>(FoamInSession::Live().size()), FoamInSession::MaxRoomFoam);
}

TEST_F(FoamBound, BlobsGoneOtherwiseLeaveRoomForNewOnes) {
  std::vector<rw::SceneObject*> blobs;
  for (int i = 0; i < FoamInSession::MaxRoomFoam; ++i) blobs.push_back(Blob());
  // Index 10 needs a bound above 10. A blob from the middle is taken, so the list has to cope with
  // a gap that isn't at its old end.
  rw::Destroy(blobs[10]);  // sucked away by the vacuum
  Frames(1);
  // The oldest blob is watched because it would be the first to pop if the dead one still counted.
  // One gone and one added brings the room back to its bound, not past it.
  rw::Handle<rw::SceneObject> first(blobs[0]);
  Blob();
  Frames(1);
  EXPECT_TRUE(first) << "the dead blob's place was free: nothing had to pop";
}

// ---- DebrisShove -------------------------------------------------------------------

struct SprayShove : Unit {
  rw::SceneObject* Piece = nullptr;
  rw::SceneObject* Machine = nullptr;
  rw::SceneObject* Other = nullptr;
  void SetUp() override {
    Piece = World.CreateObject("Debris");
    Piece->AddComponent<DebrisShove>();
    Machine = World.CreateObject("Spray");
    Machine->SetTag("RotMachine");
    Other = World.CreateObject("Hose");
  }
  // Calling the handler directly makes one call exactly one hit, with no emitter, flight time or
  // frame in between.
  void Hit(rw::SceneObject* from, glm::vec3 velocity) {
    rw::ParticleHit hit;
    hit.System.Reset(from);
    hit.Other.Reset(Piece);
    hit.Velocity = velocity;
    Piece->GetComponent<DebrisShove>()->OnParticleCollision(hit);
  }
  glm::vec3 At() const { return Piece->GetTransform().Position(); }
};

TEST_F(SprayShove, TheMachinesSprayPushesAStepAlongTheFloor) {
  // The velocity points down as well as along x; only the x part may move the piece, by 0.012.
  Hit(Machine, {3, -5, 0});
  EXPECT_NEAR(At().x, 0.012f, 1e-5f);
  EXPECT_FLOAT_EQ(At().y, 0) << "the spray's fall does not press it into the floor";
  Hit(Other, {3, 0, 0});
  EXPECT_NEAR(At().x, 0.012f, 1e-5f) << "other particles leave it be";
  // With no horizontal part there is no direction to push in. Dividing by its zero length would
  // give NaN, which the check below would also reject.
  Hit(Machine, {0, -5, 0});
  EXPECT_NEAR(At().x, 0.012f, 1e-5f) << "straight down pushes nowhere";
}

TEST_F(SprayShove, NeverFurtherThanItsReachFromWhereTheSprayFirstHit) {
  auto* debris = Piece->AddComponent<TriggerRemove>();
  // Setting moved and currentPos by hand fixes the point from which the reach is measured, here
  // the origin.
  debris->moved = true;
  debris->currentPos = {0, 0, 0};
  // A hundred hits in one direction must bring the piece to the limit of 0.15 and hold it there.
  for (int i = 0; i < 100; ++i) Hit(Machine, {0, 0, 1});
  EXPECT_NEAR(At().z, 0.15f, 1e-4f);
  EXPECT_NEAR(glm::length(At()), 0.15f, 1e-4f);
}

// ---- SceneLife ---------------------------------------------------------------------

struct RugLayout : Unit {
  std::vector<glm::vec3> Pieces, Handles;
  std::vector<float> Outward;
  std::map<std::string, int> Kinds;
  SceneLife* Rug(float width, float length, std::vector<RugDebris> debris, uint32_t seed = 5) {
    rw::SceneObject* rug = World.CreateObject("Rug");
    // The rug lies away from the origin, so positions that ignore its transform fail; the tests
    // subtract 1 from x and 2 from z.
    rug->GetTransform().SetPosition({1, 0, 2});
    auto* life = rug->AddComponent<SceneLife>();
    life->Width = width;
    life->Length = length;
    life->Debris = std::move(debris);
    life->Seed = seed;
    life->MakeDebris = [this](rw::SceneObject&, const RugDebris& d, glm::vec3 at, std::mt19937&, int) {
      Pieces.push_back(at);
      ++Kinds[d.Kind];
    };
    life->MakeHandle = [this](rw::SceneObject&, glm::vec3 at, float outward, int) {
      Handles.push_back(at);
      Outward.push_back(outward);
    };
    return life;
  }
};

TEST_F(RugLayout, NothingUntilTheRugHasLandedThenEveryPieceOnTheRugAwayFromItsEdges) {
  Rug(1.2f, 2.0f, {{"caps", 3, "Grill"}, {"leaves", 4, "Brush"}});
  // The first wait ends 0.2 s before the delay and the second 0.2 s after it, so the layout has to
  // fall in between.
  Seconds(SceneLife::Delay - 0.2f);
  EXPECT_TRUE(Pieces.empty());
  EXPECT_TRUE(Handles.empty());
  Seconds(0.4f);
  ASSERT_EQ(Pieces.size(), 7u);
  EXPECT_EQ(Kinds["caps"], 3);
  EXPECT_EQ(Kinds["leaves"], 4);
  for (const glm::vec3& p : Pieces) {
    // For a width of 1.2 this allows 0.456 from the middle, which leaves 0.144 to the edge at 0.6.
    EXPECT_LE(std::abs(p.x - 1), 0.38f * 1.2f + 1e-4f);
    EXPECT_LE(std::abs(p.z - 2), 0.38f * 2.0f + 1e-4f);
  }
  for (size_t i = 0; i < Pieces.size(); ++i)
    for (size_t j = i + 1; j < Pieces.size(); ++j)
      EXPECT_GE(glm::length(Pieces[i] - Pieces[j]), 0.25f) << "pieces " << i << " and " << j;
}

TEST_F(RugLayout, HandlesAlongBothShortEndsOneEverySpacingAndAtLeastThree) {
  struct Case {
    float Width;
    size_t PerEnd;
  };
  // At one handle every 0.16, a width of 1.6 gives 10 per end. A width of 0.2 would give only one
  // or two, so the minimum of three applies.
  for (Case c : {Case{1.6f, 10}, Case{0.2f, 3}}) {
    // The recorders only append, so the last case's handles must be cleared before counting again.
    Handles.clear();
    Outward.clear();
    Rug(c.Width, 2.0f, {})->LayOut();
    ASSERT_EQ(Handles.size(), 2 * c.PerEnd) << "width " << c.Width;
    for (size_t i = 0; i < Handles.size(); ++i) {
      // Half the length is 1 and the handles lie 0.01 beyond it: an outward of 1 puts one at z
      // 3.01, and -1 at 0.99.
      EXPECT_NEAR(Handles[i].z, 2 + Outward[i] * 1.01f, 1e-4f);
      EXPECT_LE(std::abs(Handles[i].x - 1), c.Width * 0.46f);
    }
  }
}

TEST_F(RugLayout, TheSameSeedLaysTheSameRugAndAnotherSeedAnother) {
  const std::vector<RugDebris> debris{{"chips", 5, "Brush"}};
  Rug(1.5f, 2.5f, debris, 9)->LayOut();
  const std::vector<glm::vec3> first = Pieces;
  Pieces.clear();
  Rug(1.5f, 2.5f, debris, 9)->LayOut();
  // Exact equality is meant: the same seed has to repeat the same positions, not merely similar
  // ones.
  EXPECT_EQ(Pieces, first);
  Pieces.clear();
  Rug(1.5f, 2.5f, debris, 10)->LayOut();
  EXPECT_NE(Pieces, first);
}

TEST_F(RugLayout, WithoutBuildersNothingIsMadeAndNothingBreaks) {
  rw::SceneObject* rug = World.CreateObject("Rug");
  auto* life = rug->AddComponent<SceneLife>();
  life->Debris = {{"caps", 2, "Grill"}};
  // Neither builder is set, so LayOut must skip them rather than call an empty one; it still makes
  // both roots.
  life->LayOut();
  EXPECT_EQ(rug->GetTransform().ChildCount(), 2) << "the two empty roots, Debris and Handles";
}

}  // namespace
