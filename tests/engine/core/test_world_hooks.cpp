/*
 * Pins down when the world calls component hooks, and how objects are created, destroyed, copied
 * and built from templates. Make puts a Recorder on a new object, and each hook it receives
 * appends "name.hook" to a Journal, so comparing journals checks both the set of calls and their
 * order. Frames advances the world by steps of 1/60 s. Clearing the journal between phases limits
 * a check to what happened since.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/HookRecorder.h"

using namespace rwtest;
using rw::Handle;
using rw::SceneObject;

class WorldHooks : public ::testing::Test, public WorldTest {};

TEST_F(WorldHooks, CreationHooksRunInsideTheCreatingCallAndStartWaitsForTheFrame) {
  Journal j;
  Make(j, "A");
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  Frames();
  // 1/60 s is less than one fixed step: no FixedUpdate in the first frame.
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(WorldHooks, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
  Journal j;
  Recorder* a = Make(j, "A");
  bool made = false;
  a->OnUpdate = [&](Recorder&) {
    // The callback runs again in the second frame, whose journal is compared exactly, so B may be
    // made only once.
    if (made) return;
    made = true;
    j.push_back("make B");
    Make(j, "B");
    j.push_back("made B");
  };
  Frames();
  // B wakes inside the creating call, between the two markers, but gets neither Update nor
  // LateUpdate in the frame that made it.
  Journal first{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "make B", "B.Awake", "B.OnEnable", "made B",
                "A.LateUpdate"};
  EXPECT_EQ(j, first);
  j.clear();
  Frames();
  // Two frames make 1/30 s: the first fixed step falls in this frame.
  EXPECT_EQ(j, (Journal{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                        "B.LateUpdate"}));
}

TEST_F(WorldHooks, FixedStepsFollowScaledTime) {
  Journal j;
  Make(j, "A");
  Frames(6);  // 0.1 s = five fixed steps of 0.02 s
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.FixedUpdate"), 5);
  rw::Time::SetTimeScale(0);
  // Drops the five earlier steps; with the scale at zero no scaled time builds up, so thirty
  // frames owe no fixed step.
  j.clear();
  Frames(30);
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.FixedUpdate"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.Update"), 30);  // per-frame hooks still run
}

TEST_F(WorldHooks, DestroyEmptiesHandlesAtOnceAndRemovesAtFrameEnd) {
  Journal j;
  Recorder* a = Make(j, "A");
  SceneObject* child = World.CreateObject("Child", &a->Object());
  // Three kinds of handle: to the destroyed object, to its child and to its component. One Destroy
  // must empty them together, before the frame ends.
  Handle<SceneObject> h(&a->Object());
  Handle<SceneObject> hc(child);
  Handle<Recorder> hr(a);
  Frames();
  j.clear();
  rw::Destroy(&a->Object());
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_TRUE(j.empty()) << "hooks wait for the end of the frame";
  // Lookup by name misses the object already, though its hooks have not run yet.
  EXPECT_EQ(World.Find("A"), nullptr);
  Frames();
  EXPECT_EQ(j, (Journal{"A.OnDisable", "A.OnDestroy"})) << "a destroyed object gets no more Update";
  EXPECT_EQ(World.ObjectCount(), 0u);
}

TEST_F(WorldHooks, DestroyedPanelCanBeReopenedInTheSameFrame) {
  Handle<SceneObject> panel(World.CreateObject("Panel"));
  rw::Destroy(panel.Get());
  EXPECT_FALSE(panel);
  panel = World.CreateObject("Panel");
  EXPECT_TRUE(panel);
  // The old panel is removed in this frame. Removal must go by object and not by name, or it would
  // take the new panel with it.
  Frames();
  EXPECT_TRUE(panel);
  EXPECT_EQ(World.Find("Panel"), panel.Get());
}

TEST_F(WorldHooks, InactiveObjectWakesWhenFirstActivated) {
  Journal j;
  SceneObject* o = World.CreateObject("A");
  // Has to come before AddComponent, which on an active object would run Awake at once.
  o->SetActive(false);
  o->AddComponent<Recorder>(Wire(j, "A"));
  Frames(3);
  EXPECT_TRUE(j.empty());
  o->SetActive(true);
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  Frames();
  // Entries 0 and 1 are Awake and OnEnable, so Start must be the very next hook.
  EXPECT_EQ(j[2], "A.Start");
}

TEST_F(WorldHooks, StartRunsOnceAcrossDisableAndEnable) {
  Journal j;
  Recorder* a = Make(j, "A");
  Frames();
  a->SetEnabled(false);
  Frames();
  a->SetEnabled(true);
  Frames();
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.Start"), 1);
  // Once at creation and once when enabled again.
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.OnEnable"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.OnDisable"), 1);
  // Frames one and three; the component was disabled during the second.
  EXPECT_EQ(std::count(j.begin(), j.end(), "A.Update"), 2);
}

TEST_F(WorldHooks, DeactivatingAParentHidesChildrenAndStopsTheirUpdates) {
  Journal j;
  Recorder* p = Make(j, "P");
  Recorder* c = Make(j, "C", &p->Object());
  Frames();
  p->Object().SetActive(false);
  EXPECT_FALSE(c->Object().ActiveInHierarchy());
  // The child's own flag is untouched, so it comes back with its parent without being activated
  // itself.
  EXPECT_TRUE(c->Object().ActiveSelf());
  // Throws away the OnDisable entries, leaving only what the two hidden frames might add.
  j.clear();
  Frames(2);
  EXPECT_TRUE(j.empty());
  p->Object().SetActive(true);
  // Parent first, then child, and no second Awake.
  EXPECT_EQ(j, (Journal{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(WorldHooks, ComponentsAddedByABuilderAwakeTogether) {
  Journal j;
  struct Peer : rw::Component {
    RW_COMPONENT(Peer)
    bool SawOther = false;
    void Awake() override { SawOther = Object().GetComponent<Recorder>() != nullptr; }
  };
  Peer* peer = nullptr;
  // Peer is added first and looks for the Recorder in its Awake. It can find it only if both
  // Awakes wait until the builder returns.
  World.CreateObject("Built", nullptr, [&](SceneObject& o) {
    peer = o.AddComponent<Peer>();
    o.AddComponent<Recorder>(Wire(j, "R"));
    EXPECT_TRUE(j.empty()) << "no Awake while the builder runs";
  });
  EXPECT_TRUE(peer->SawOther);
  EXPECT_EQ(j, (Journal{"R.Awake", "R.OnEnable"}));
}

TEST_F(WorldHooks, TemplateCopiesAreDeep) {
  struct Bag : rw::Component {
    RW_COMPONENT(Bag)
    std::vector<int> Items;
    Handle<SceneObject> Part;
    // Turns a handle into the copied tree into one to the matching copy. Without it the copy's
    // Part would still point at the original's fringe.
    void RemapReferences(const rw::CloneMap& m) override { m.Remap(Part); }
  };
  SceneObject* original = World.CreateObject("Rug");
  SceneObject* part = World.CreateObject("Fringe", original);
  Bag* bag = original->AddComponent<Bag>();
  bag->Items = {1, 2};
  bag->Part = part;
  SceneObject* copy = World.Instantiate(*original);
  Bag* b2 = copy->GetComponent<Bag>();
  ASSERT_NE(b2, nullptr);
  b2->Items.push_back(3);
  // Still 2 after the push to the copy, so the two vectors do not share storage.
  EXPECT_EQ(bag->Items.size(), 2u);
  EXPECT_EQ(b2->Part.Get(), copy->FindChild("Fringe"));
  EXPECT_NE(b2->Part.Get(), part);
}

TEST_F(WorldHooks, RegisteredTemplatesAreBuiltByName) {
  World.RegisterTemplate("Coin", [](SceneObject& o) { o.SetTag("Coin"); });
  SceneObject* c = rw::Instantiate("Coin");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Tag(), "Coin");
  rw::LogCapture log;
  EXPECT_EQ(rw::Instantiate("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "no template named 'Nothing'"));
}

TEST_F(WorldHooks, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  Journal j;
  Recorder* a = Make(j, "A");
  Make(j, "B");
  // A was made first and so updates before B; B's entry below shows that the throw did not end the
  // pass.
  a->OnUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  rw::LogCapture log;
  Frames();
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "Recorder.Update: boom"));
  EXPECT_NE(std::find(j.begin(), j.end(), "B.Update"), j.end());
}

TEST_F(WorldHooks, OnlyComponentsWithAnUpdateAreVisitedPerFrame) {
  struct Still : rw::Component {
    RW_COMPONENT(Still)
  };
  struct Moving : rw::Component {
    RW_COMPONENT(Moving)
    void Update() override {}
  };
  EXPECT_EQ(rw::HooksOf<Still>(), 0u);
  // Equality with the single bit also shows that hooks Moving does not override are left out.
  EXPECT_EQ(rw::HooksOf<Moving>(), static_cast<unsigned>(rw::HookUpdate));
}
