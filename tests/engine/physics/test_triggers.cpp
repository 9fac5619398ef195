/*
 * Steps a small physics world and checks which contact hooks fire on overlapping trigger boxes, in
 * which order and how often. The tests place boxes and movers through the fixture, advance by
 * fixed steps or frames, and read the journal, where a note's text has the form
 * hearer.event(partner). Notes pile up across steps, so many tests clear the journal once the
 * setup contact has begun. Changes to transforms, colliders or bodies are made between steps, and
 * their events are expected from the next fixed step.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace rwtest;
using Texts = std::vector<std::string>;

namespace {
const glm::vec3 Away{10, 0, 0};
}

class Triggers : public PhysicsTest {};

TEST_F(Triggers, EnterOnceThenStayEveryFixedStepThenExit) {
  Box("Zone", {0, 0, 0}, {1, 0.2f, 1}, true, "CleaningArea");
  rw::SceneObject* tool = Mover("Tool", Away);
  FixedSteps(2);
  EXPECT_TRUE(Journal.Notes.empty());

  tool->GetTransform().SetPosition({0, 0.1f, 0});
  FixedSteps(1);
  // Both objects hear it, the earlier-registered collider's object first.
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerEnter(Tool)", "Tool.TriggerEnter(Zone)"}));
  // Notes[1] is what the tool heard, so the other side's tag is the zone's.
  EXPECT_EQ(Journal.Notes[1].OtherTag, "CleaningArea");

  Journal.Notes.clear();
  FixedSteps(5);
  EXPECT_EQ(Journal.Count("Zone.TriggerStay(Tool)"), 5);
  EXPECT_EQ(Journal.Count("Tool.TriggerStay(Zone)"), 5);
  // Five steps with two hearers give ten notes; the loop below relies on that pairing, so a wrong
  // count stops the test here.
  ASSERT_EQ(Journal.Notes.size(), 10u);
  // One stay per fixed step, each carrying the fixed step's time, never the frame's.
  for (size_t i = 0; i < Journal.Notes.size(); i += 2) {
    // The two notes of a pair share a step, so i / 2 counts steps since the first: index 6 must be
    // three steps later.
    EXPECT_EQ(Journal.Notes[i].Step, Journal.Notes[0].Step + static_cast<long>(i / 2));
    EXPECT_FLOAT_EQ(Journal.Notes[i].StepTime, FixedDt());
  }

  Journal.Notes.clear();
  tool->GetTransform().SetPosition(Away);
  FixedSteps(3);
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerExit(Tool)", "Tool.TriggerExit(Zone)"}));
}

TEST_F(Triggers, StayTimeAddsUpToTheSimulatedTimeInside) {
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  Mover("Tool", {0, 0, 0});
  World.Tick(1.0f / 30);  // a frame that holds one step and a half
  Frames(59);
  float stayed = 0;
  int stays = 0;
  // The tool hears matching stays, so counting both sides would double the total.
  for (auto& n : Journal.Notes)
    if (n.Text == "Zone.TriggerStay(Tool)") stayed += n.StepTime, ++stays;
  // Enter took the first step; every later step is a stay.
  EXPECT_EQ(stays, Steps - 1);
  EXPECT_NEAR(stayed, (Steps - 1) * FixedDt(), 1e-5);
}

TEST_F(Triggers, EventsOrderedEnterThenStayThenExitWithinOneStep) {
  Box("ZoneA", {0, 0, 0}, {1, 1, 1}, true);
  Box("ZoneB", {3, 0, 0}, {1, 1, 1}, true);
  rw::SceneObject* tool = Mover("Tool", {0, 0, 0}, glm::vec3(0.5f));
  rw::SceneObject* other = Mover("Other", Away);
  FixedSteps(1);
  Journal.Notes.clear();
  // In the same step: Tool leaves A and enters B, Other enters A.
  tool->GetTransform().SetPosition({3, 0, 0});
  other->GetTransform().SetPosition({0, 0, 0});
  FixedSteps(1);
  // Both enters precede the exit although the tool was moved first, and ZoneA's enter precedes
  // ZoneB's. No pair lasts from the step before, so no stay is expected.
  EXPECT_EQ(Journal.Texts(),
            (Texts{"ZoneA.TriggerEnter(Other)", "Other.TriggerEnter(ZoneA)", "ZoneB.TriggerEnter(Tool)",
                   "Tool.TriggerEnter(ZoneB)", "ZoneA.TriggerExit(Tool)", "Tool.TriggerExit(ZoneA)"}));
}

TEST_F(Triggers, DisablingAColliderMidContactGivesAnExitAndThenSilence) {
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  rw::SceneObject* tool = Mover("Tool", {0, 0, 0});
  FixedSteps(3);
  Journal.Notes.clear();
  tool->GetComponent<rw::BoxCollider>()->SetEnabled(false);
  FixedSteps(1);
  // The tool object is still active, so its own components hear the exit too.
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerExit(Tool)", "Tool.TriggerExit(Zone)"}));
  Journal.Notes.clear();
  FixedSteps(5);
  EXPECT_TRUE(Journal.Notes.empty());
  // The old contact ended with its exit, so the same overlap now begins as a new enter, not a
  // stay.
  tool->GetComponent<rw::BoxCollider>()->SetEnabled(true);
  FixedSteps(1);
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerEnter(Tool)", "Tool.TriggerEnter(Zone)"}));
}

TEST_F(Triggers, InactiveObjectGivesNoEvents) {
  rw::SceneObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  zone->SetActive(false);
  Mover("Tool", {0, 0, 0});
  FixedSteps(5);
  EXPECT_TRUE(Journal.Notes.empty());

  zone->SetActive(true);
  // The first step gives the enter pair and the second the stay pair.
  FixedSteps(2);
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerEnter(Tool)", "Tool.TriggerEnter(Zone)", "Zone.TriggerStay(Tool)",
                                    "Tool.TriggerStay(Zone)"}));
  Journal.Notes.clear();
  // Hiding a covered zone mid-contact: only the side still active hears the exit.
  zone->SetActive(false);
  FixedSteps(3);
  EXPECT_EQ(Journal.Texts(), (Texts{"Tool.TriggerExit(Zone)"}));
}

TEST_F(Triggers, ZoneHiddenByAnEnterHookGivesNoLaterEventsInThatStep) {
  rw::SceneObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  rw::SceneObject* first = Mover("First", {0, 0, 0});
  Mover("Second", {0.2f, 0, 0});
  struct Hider : rw::Component {
    RW_COMPONENT(Hider)
    rw::Handle<rw::SceneObject> Zone;
    // Runs in the middle of the step's event delivery, so the zone disappears while a later pair
    // is still waiting.
    void OnTriggerEnter(const rw::Contact&) override {
      if (Zone) Zone->SetActive(false);
    }
  };
  first->AddComponent<Hider>()->Zone.Reset(zone);
  FixedSteps(1);
  // The zone went away inside the first pair's hooks: the second pair never began.
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerEnter(First)", "First.TriggerEnter(Zone)"}));
  Journal.Notes.clear();
  FixedSteps(2);
  // First's contact had begun and ends now; the inactive zone hears nothing, and Second has no
  // exit because it had no enter.
  EXPECT_EQ(Journal.Texts(), (Texts{"First.TriggerExit(Zone)"}));
}

TEST_F(Triggers, StaticZonesOverAStaticRugStayQuiet) {
  Box("Rug", {0, 0, 0}, {3, 0.05f, 2}, false, "Dirt");
  for (int i = 0; i < 4; ++i) Box("Zone" + std::to_string(i), {i * 0.5f - 0.75f, 0, 0}, {0.4f, 0.3f, 0.4f}, true);
  FixedSteps(5);
  EXPECT_TRUE(Journal.Notes.empty());
  // Silence is not enough: a pair of two static colliders must not be tracked at all.
  EXPECT_EQ(Physics.ActivePairCount(), 0);
}

TEST_F(Triggers, StaticZoneMovedByGameCodeIsSeenAtTheNextStep) {
  rw::SceneObject* zone = Box("Zone", Away, {1, 1, 1}, true);
  Mover("Tool", {0, 0, 0});
  FixedSteps(2);
  EXPECT_TRUE(Journal.Notes.empty());
  zone->GetTransform().SetPosition({0.3f, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(Journal.Count("Zone.TriggerEnter(Tool)"), 1);
}

TEST_F(Triggers, ShrinkingAZoneToNothingEndsTheContact) {
  rw::SceneObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  Mover("Tool", {0.4f, 0, 0}, glm::vec3(0.1f));
  FixedSteps(2);
  Journal.Notes.clear();
  // Size is assigned directly, so the next step has to notice the change by itself. The tool sits
  // at x = 0.4, clear of what is left at the origin.
  zone->GetComponent<rw::BoxCollider>()->Size = glm::vec3(0);
  FixedSteps(1);
  EXPECT_EQ(Journal.Texts(), (Texts{"Zone.TriggerExit(Tool)", "Tool.TriggerExit(Zone)"}));
}

TEST_F(Triggers, DestroyedPartnerStillGetsNamedInTheExit) {
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true, "CleaningArea");
  rw::SceneObject* tool = Mover("Tool", {0, 0, 0});
  FixedSteps(2);
  Journal.Notes.clear();
  World.Destroy(tool);
  FixedSteps(2);
  // The destroyed tool hears nothing itself, and the zone's exit can still name it after the
  // object is gone.
  ASSERT_EQ(Journal.Texts(), (Texts{"Zone.TriggerExit(Tool)"}));
  EXPECT_FALSE(Journal.Notes[0].OtherAlive);
}

TEST_F(Triggers, TimeScaleZeroStopsStepsAndEvents) {
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  Mover("Tool", {0, 0, 0});
  FixedSteps(2);
  size_t before = Journal.Notes.size();
  rw::Time::SetTimeScale(0);
  Frames(30);
  // The scale is set through a static call and is not tied to this world, so it goes back to 1
  // before the test ends.
  rw::Time::SetTimeScale(1);
  EXPECT_EQ(Journal.Notes.size(), before);
}

TEST_F(Triggers, DisabledRecorderHearsNothingButItsNeighboursDo) {
  rw::SceneObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  zone->GetComponent<ContactRecorder>()->SetEnabled(false);
  // A second recorder on the same object, under its own label: the hearer's label changes in the
  // text, while the partner is still named after the object.
  Record(*zone, "ZoneSecond");
  Mover("Tool", {0, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(Journal.Texts(), (Texts{"ZoneSecond.TriggerEnter(Tool)", "Tool.TriggerEnter(Zone)"}));
}

TEST_F(Triggers, PartsOfOneBodyNeverMeetEachOther) {
  rw::SceneObject* tool = Mover("Tool", {0, 0, 0});
  // The probe is a child with no body of its own, and it overlaps the tool, so belonging to the
  // same body is what must keep the two apart.
  World.CreateObject("Probe", tool, [&](rw::SceneObject& o) {
    auto* b = o.AddComponent<rw::BoxCollider>();
    b->IsTrigger = true;
    Record(o, "Probe");
  });
  Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  FixedSteps(3);
  // The zone sees the model and its moving trigger child; the child never sees the
  // model it belongs to.
  EXPECT_EQ(Journal.Count("Tool.TriggerEnter(Probe)"), 0);
  EXPECT_EQ(Journal.Count("Probe.TriggerEnter(Tool)"), 0);
  EXPECT_EQ(Journal.Count("Zone.TriggerEnter(Tool)"), 1);
  EXPECT_EQ(Journal.Count("Zone.TriggerEnter(Probe)"), 1);
}

TEST_F(Triggers, ABodyAddedOrRemovedAboveAColliderChangesWhoItMeets) {
  Box("Zone", {0, 0, 0}, {1, 0.2f, 1}, true);
  rw::SceneObject* holder = World.CreateObject("Holder");
  World.CreateObject("Nozzle", holder, [&](rw::SceneObject& o) {
    o.AddComponent<rw::BoxCollider>()->Size = glm::vec3(0.2f);
    Record(o, "Nozzle");
  });
  FixedSteps(2);
  EXPECT_TRUE(Journal.Notes.empty()) << "a static nozzle in a static zone stays quiet";

  // The nozzle itself does not change: a body on its parent is what turns it from static to
  // moving.
  auto* body = holder->AddComponent<rw::Rigidbody>();
  body->IsKinematic = true;
  FixedSteps(1);
  EXPECT_EQ(Journal.Count("Nozzle.TriggerEnter(Zone)"), 1) << "riding on the holder's body";

  Journal.Notes.clear();
  // Destroys the component alone; holder and nozzle live on, so the nozzle can still hear the
  // exit.
  World.Destroy(body);
  FixedSteps(2);
  EXPECT_EQ(Journal.Count("Nozzle.TriggerExit(Zone)"), 1) << "static again";
  EXPECT_EQ(Journal.Count("Nozzle.TriggerStay(Zone)"), 0);
}
