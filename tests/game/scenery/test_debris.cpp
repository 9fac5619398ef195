// Debris: taken away by the tool whose tag it names and by no other, passed over by a
// wiper (its solid collider goes), dirtied after its random number of seconds under the
// rotary machine, and back where the machine's spray first hit it two seconds later.
#include <set>

#include "engine/core/Log.h"
#include "game/scenery/TriggerRemove.h"
#include "tests/game/scenery/SceneryFixture.h"

using namespace scenerytest;

// Lays out one piece of debris for a test to touch with movers and sprays. Piece is a handle and
// turns false once the debris is destroyed; the raw pointers beside it are usable only while Piece
// is.
struct Debris : SceneryScene {
  rw::Handle<rw::SceneObject> Piece;
  TriggerRemove* Remove = nullptr;
  rw::BoxCollider* Body = nullptr;
  rw::SceneObject* Clean = nullptr;
  rw::SceneObject* Dirty = nullptr;

  // As the scene lays it out: solid collider first, a tall trigger, clean and dirty looks.
  void Make(const std::string& tag, glm::vec3 at = {1, 0.02f, 1}) {
    rw::SceneObject* o = World.CreateObject("Debris");
    o->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    o->GetTransform().SetPosition(at);
    Clean = World.CreateObject("Clean", o);
    Dirty = World.CreateObject("Dirty", o);
    Dirty->SetActive(false);
    Body = o->AddComponent<rw::BoxCollider>();
    Body->Size = {0.1f, 0.03f, 0.1f};
    auto* touch = o->AddComponent<rw::BoxCollider>();
    touch->IsTrigger = true;
    // Tall enough to meet the tools: centred at 0.02 it reaches up to 0.17, while a mover at
    // height 0.1 spans 0 to 0.2.
    touch->Size = {0.16f, 0.3f, 0.16f};
    Remove = o->AddComponent<TriggerRemove>();
    Remove->Tag = tag;
    Piece.Reset(o);
    // A test that wants its own randomRate must set it after Make(), or this draw would overwrite
    // it.
    Frame();  // its first frame draws randomRate
  }
};

namespace {
// One pairing of debris and tool. LosesCollider is checked only when the piece survives.
struct Touch {
  const char* Name;
  const char* DebrisTag;
  const char* ToolTag;
  bool Removed;
  bool LosesCollider;
};
const Touch Touches[] = {
    {"VacuumTakesVacuumDebris", "Grill", "Grill", true, false},
    {"BrushTakesBrushDebris", "Brush", "Brush", true, false},
    {"WiperTakesWiperDebris", "Wiper", "Wiper", true, false},
    {"BrushLeavesVacuumDebris", "Grill", "Brush", false, false},
    {"MachineLeavesVacuumDebris", "Grill", "RotMachine", false, false},
    {"VacuumLeavesBrushDebris", "Brush", "Grill", false, false},
    {"WiperPassesOverVacuumDebris", "Grill", "Wiper", false, true},
};
}  // namespace

struct DebrisTouch : Debris, ::testing::WithParamInterface<Touch> {};

TEST_P(DebrisTouch, OnlyTheNamedToolTakesIt) {
  const Touch& t = GetParam();
  Make(t.DebrisTag);
  // Starts two metres away, so that the contact begins with the move below and not at creation.
  rw::SceneObject* tool = Mover(t.ToolTag, {3, 0.1f, 1});
  Frames(2);
  tool->GetTransform().SetPosition({1, 0.1f, 1});
  Frames(3);
  EXPECT_EQ(!Piece, t.Removed);
  if (Piece) {
    EXPECT_EQ(!Body->Enabled(), t.LosesCollider);
    EXPECT_TRUE(Clean->ActiveSelf());
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tools, DebrisTouch, ::testing::ValuesIn(Touches),
                         [](const auto& p) { return std::string(p.param.Name); });

// The wiper switches off the solid collider only. The trigger stays, and it is what lets the
// vacuum still take the piece.
TEST_F(Debris, WipedDebrisIsStillTakenByItsTool) {
  Make("Grill");
  rw::SceneObject* wiper = Mover("Wiper", {1, 0.1f, 1});
  Frames(3);
  ASSERT_FALSE(Body->Enabled());
  wiper->GetTransform().SetPosition({3, 0.1f, 3});
  rw::SceneObject* vacuum = Mover("Grill", {3, 0.1f, 1});
  Frames(2);
  vacuum->GetTransform().SetPosition({1, 0.1f, 1});
  Frames(3);
  EXPECT_FALSE(Piece);
}

TEST_F(Debris, TurnsDirtyOnlyAfterItsSecondsUnderTheMachine) {
  Make("Grill");
  // Fixes the drawn value so that the contact times below add up: 1 + 0.9 s stays short of 2, and
  // another 0.3 s passes it.
  Remove->randomRate = 2;
  rw::SceneObject* machine = Mover("RotMachine", {1, 0.1f, 1});
  Seconds(1);
  EXPECT_FALSE(Remove->DoDirty);
  machine->GetTransform().SetPosition({3, 0.1f, 3});
  Frames(2);
  EXPECT_TRUE(Clean->ActiveSelf()) << "leaving early keeps the clean look";
  EXPECT_FALSE(Dirty->ActiveSelf());
  // The contact time adds up over visits.
  machine->GetTransform().SetPosition({1, 0.1f, 1});
  Seconds(0.9f);
  EXPECT_FALSE(Remove->DoDirty);
  Seconds(0.3f);
  EXPECT_TRUE(Remove->DoDirty);
  EXPECT_TRUE(Clean->ActiveSelf()) << "the look changes when the machine leaves";
  machine->GetTransform().SetPosition({3, 0.1f, 3});
  Frames(2);
  EXPECT_FALSE(Clean->ActiveSelf());
  EXPECT_TRUE(Dirty->ActiveSelf());
  EXPECT_TRUE(Piece) << "dirty debris stays until its own tool takes it";
}

TEST_F(Debris, ARandomRateOfZeroTurnsDirtyAtTheFirstContact) {
  Make("Grill");
  // With no seconds to wait for, the limit is already met when the contact starts.
  Remove->randomRate = 0;
  Mover("RotMachine", {1, 0.1f, 1});
  Frames(3);
  EXPECT_TRUE(Remove->DoDirty);
}

TEST_F(Debris, TheRandomRateIsAWholeNumberOfSecondsFromZeroToNine) {
  std::set<int> seen;
  // Sixty draws from ten values make it practically impossible to see three or fewer different
  // ones by chance.
  for (int i = 0; i < 60; ++i) {
    Make("Grill");
    EXPECT_GE(Remove->randomRate, 0);
    EXPECT_LE(Remove->randomRate, 9);
    seen.insert(Remove->randomRate);
    // Removes the piece before the next one is made in the same place.
    rw::Destroy(Piece.Get());
  }
  EXPECT_GT(seen.size(), 3u) << "drawn, not fixed";
}

// The first hit stores the position in currentPos and sets moved, which blocks further hits until
// the reset puts the piece back and clears it.
TEST_F(Debris, ComesBackTwoSecondsAfterTheMachinesSprayFirstHitIt) {
  Make("Grill");
  rw::LogCapture log;
  rw::ParticleSystem* spray = Emitter("RotMachine", {1, 1, 1});
  spray->Emit(1);
  Frames(30);
  EXPECT_TRUE(log.Contains("Collision detected with: RotMachineEffect"));
  EXPECT_TRUE(log.Contains("Collided with RotMachine"));
  EXPECT_EQ(log.Count("Moved is false, performing actions"), 1);
  EXPECT_TRUE(Remove->moved);
  EXPECT_EQ(Remove->currentPos, glm::vec3(1, 0.02f, 1));
  // Shoved meanwhile; a second hit while the reset is pending schedules nothing new.
  Piece->GetTransform().SetPosition({1.2f, 0.02f, 1.1f});
  // The spray has to follow the shoved piece, or its second particle would miss.
  spray->GetTransform().SetPosition({1.2f, 1, 1.1f});
  spray->Emit(1);
  Frames(30);
  EXPECT_EQ(log.Count("Moved is false, performing actions"), 1);
  // The first hit came about 0.25 s after the emission; its reset is due 2 s after it.
  Seconds(0.6f);
  EXPECT_TRUE(Remove->moved) << "not before two seconds";
  // About 2.4 s have passed since the first emission, beyond the reset due at 2.25 s. Had the
  // second hit, at about 0.75 s, restarted the wait, the reset would still be pending here.
  Seconds(0.8f);
  EXPECT_TRUE(log.Contains("Resetting position to: (1.00, 0.02, 1.00)"));
  EXPECT_FALSE(Remove->moved);
  EXPECT_NEAR(glm::distance(Piece->GetTransform().Position(), glm::vec3(1, 0.02f, 1)), 0, 1e-5f);
}

// A hit is logged with the object's name whatever its tag, but only the RotMachine tag starts the
// reset.
TEST_F(Debris, OtherSpraysOnlyLog) {
  Make("Grill");
  rw::LogCapture log;
  Emitter("Untagged", {1, 1, 1})->Emit(1);
  Frames(30);
  EXPECT_TRUE(log.Contains("Collision detected with: UntaggedEffect"));
  EXPECT_FALSE(log.Contains("Collided with RotMachine"));
  EXPECT_FALSE(Remove->moved);
}
