// How each water and suction tool moves and works from press to release, and that taking
// it away while the finger is still down leaves nothing running.
#include "engine/core/Log.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/tools/CRBR2Clean2.h"
#include "game/tools/HandVasumeScript.h"
#include "game/tools/Machine.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Vacume.h"
#include "game/tools/Water.h"
#include "tests/game/tools/water/WaterToolScene.h"

using namespace watertest;

namespace {
// Drives six tool behaviours through the scene's pointer feed and checks colliders, effects, sound
// and position between frames. A ToolCase row pairs a function that spawns one tool with the child
// objects expected to be active while it works, and the EveryTool tests run over the whole table.
// The fixture tests further down then pin the motion of single tools with exact heights and
// distances. The tool is taken first, because that also runs its first frame; settings such as
// ModelHeight are changed after that and before the press.
struct ToolCase {
  const char* Name;
  ATool* (*Take)(WaterToolScene&);
  std::vector<const char*> Effects;  // effect objects on while working
};
std::ostream& operator<<(std::ostream& os, const ToolCase& c) { return os << c.Name; }

// Returns the base pointer so that the table's lambdas share one plain function-pointer type. The
// id is fixed at 1, which makes TakeNew register the template as "Tools/Test1"; a behaviour of the
// wrong type comes back null and trips the callers' ASSERT_NE.
template <typename T>
ATool* TakeAs(WaterToolScene& s, TType kind, BaseToolType family) {
  return s.TakeNew<T>(1, kind, family);
}

// Effect names must match the children MakeTool creates, since the tests dereference FindChild's
// result directly. The hand vacuum's empty list makes those loops run zero times.
const ToolCase Tools[] = {
    {"WaterPipe",
     [](WaterToolScene& s) { return TakeAs<Water>(s, TType::WaterPipe, BaseToolType::Water); },
     {"WaterParticle", "Splash"}},
    {"JetSpray",
     [](WaterToolScene& s) { return TakeAs<PowerJetTool>(s, TType::JetSpray, BaseToolType::Water); },
     {"WaterParticle", "Splash"}},
    {"RotaryMachine",
     [](WaterToolScene& s) { return TakeAs<Machine>(s, TType::RotatoryMachine, BaseToolType::Scrub); },
     {"Particle1"}},
    {"TwinRotary",
     [](WaterToolScene& s) { return TakeAs<CRBR2Clean2>(s, TType::CRBR2Clean2, BaseToolType::Scrub); },
     {"Particle1"}},
    {"HandVacuum",
     [](WaterToolScene& s) { return TakeAs<HandVasumeScript>(s, TType::HandVacuum, BaseToolType::Scrub); },
     {}},
    {"Vacuum", [](WaterToolScene& s) { return TakeAs<Vacume>(s, TType::Vacuum, BaseToolType::Scrub); }, {"Particle1"}},
};

struct EveryTool : WaterToolScene, ::testing::WithParamInterface<ToolCase> {};
}  // namespace

TEST_P(EveryTool, WorksFromPressToReleaseWithItsColliderOn) {
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(ModelCollider()->Enabled()) << "idle tools are not counted";
  Press(OverRug());
  // With the press frame this is 11 frames, about 0.18 s, so collider and effects are expected on
  // well before the 0.5 s start clip ends.
  for (int i = 0; i < 10; ++i) MoveTo(OverRug());
  EXPECT_TRUE(ModelCollider()->Enabled());
  for (const char* name : GetParam().Effects) {
    EXPECT_TRUE(tool->Object().FindChild(name)->ActiveSelf()) << name;
  }
  // No frames are run between the release and the checks, so a switch-off that came some frames
  // later would fail here.
  Release();
  EXPECT_FALSE(ModelCollider()->Enabled());
  for (const char* name : GetParam().Effects) {
    EXPECT_FALSE(tool->Object().FindChild(name)->ActiveSelf()) << name;
  }
}

TEST_P(EveryTool, TakenAwayWhileHeldItStopsItsColliderEffectsAndSound) {
  // Starting at 3 keeps the later reading of 0.1 from passing unless something wrote the speed
  // after this point.
  auto* flow = Surface->Object().AddComponent<rw::PaintFade>();
  flow->speed = 3;
  Surface->DirtFloorFlow.Reset(flow);
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  Press(OverRug());
  for (int i = 0; i < 40; ++i) MoveTo(OverRug());
  ASSERT_TRUE(ModelCollider()->Enabled());
  rw::Collider* collider = ModelCollider();
  // The when-disabled hook is what runs when the session destroys the tool.
  tool->Object().SetActive(false);
  EXPECT_FALSE(collider->Enabled());
  for (const char* name : GetParam().Effects) {
    EXPECT_FALSE(tool->Object().FindChild(name)->ActiveSelf()) << name;
  }
  // A cast that doesn't match skips its block, so each behaviour is checked only for the fields it
  // has. The shop vacuum matches none and relies on the shared checks.
  if (auto* m = dynamic_cast<Machine*>(tool)) {
    EXPECT_FALSE(m->UsingTool);
    EXPECT_FALSE(m->audioPlaying);
    EXPECT_FLOAT_EQ(flow->speed, 0.1f) << "the floor's dirt flow slows back down";
  }
  if (auto* m = dynamic_cast<CRBR2Clean2*>(tool)) {
    EXPECT_FALSE(m->audioPlaying);
    EXPECT_FLOAT_EQ(flow->speed, 0.1f);
  }
  if (auto* w = dynamic_cast<Water*>(tool)) {
    EXPECT_FALSE(w->UsingTool);
  }
  if (auto* j = dynamic_cast<PowerJetTool*>(tool)) {
    EXPECT_FALSE(j->UsingTool);
  }
  if (auto* h = dynamic_cast<HandVasumeScript*>(tool)) {
    EXPECT_FALSE(h->UsingTool);
  }
  // Its motor's wait for the end of the start sound must not restart anything later.
  tool->Object().SetActive(true);
  // 90 frames are 1.5 s, three times the start clip, which gives a leftover wait ample time to
  // wake.
  Frames(90);
  // Loop alone can't be tested: the template sets it to true, and the single-sound tools leave it
  // so. Only looping and playing together counts as a failure.
  EXPECT_FALSE(tool->SoundSource->Loop && tool->SoundSource->IsPlaying()) << "no loop without a press";
}

TEST_P(EveryTool, SwitchingToAnotherKindWhileHeldDestroysItCleanly) {
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  // A handle can be asked whether its object still exists; the raw tool pointer must not be used
  // once the switch has destroyed it.
  rw::Handle<rw::SceneObject> old(&tool->Object());
  Press(OverRug());
  for (int i = 0; i < 20; ++i) MoveTo(OverRug());
  // Capturing starts here, so only lines logged from the switch onward are judged, and any level
  // above Info fails.
  rw::LogCapture log;
  AddTool(2, TType::Brush, BaseToolType::Brush).ToolPrefab = "Tools/Test";
  Catalogue.front().ToolPrefab = "Tools/Test1";
  // The pointer is still down, so the old tool is destroyed in mid-use; the single MoveTo below
  // supplies the frame at whose end it goes.
  Session->SpawnThisTool(2);
  MoveTo(OverRug());
  EXPECT_FALSE(old) << "gone at the end of the frame";
  for (const rw::LogLine& line : log.Lines()) {
    EXPECT_LE(line.Level, rw::LogLevel::Info) << line.Text;
  }
}

TEST_P(EveryTool, APressOverTheInterfaceStartsNothingExceptForTheVacuum) {
  rw::UI::Start(World);
  // A failed ASSERT returns from the test at once; the destructor still stops the UI on that path.
  struct StopUI {
    ~StopUI() { rw::UI::Stop(); }
  } stopUI;
  rw::SceneObject* canvas = rw::UIFactory::Canvas("MainCanvas");
  rw::UIFactory::Panel(canvas, "Panel", {0, 0}, {0, 0}, {400, 300});
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  // This flag is the expected collider state in both checks, so the shop vacuum must start and the
  // other tools must not.
  const bool ignoresGuard = dynamic_cast<Vacume*>(tool) != nullptr;
  Press({100, 100});  // over the panel (and the floor behind it)
  MoveTo({100, 100});
  EXPECT_EQ(ModelCollider()->Enabled(), ignoresGuard);
  // Still held, off the panel: the tool follows, but nothing was started.
  for (int i = 0; i < 30; ++i) MoveTo(OverRug());
  EXPECT_EQ(ModelCollider()->Enabled(), ignoresGuard);
  Release();
}

// (The hand vacuum eases on toward its last point; settled there, it too stays.)
TEST_P(EveryTool, HeldOverNothingItStaysWhereItIs) {
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  Press(OverRug());
  for (int i = 0; i < 90; ++i) MoveTo(OverRug());
  // The two rotaries are measured by their whole object, the others by their model. Measuring a
  // part that does not follow the pointer would let the distance check pass without proving
  // anything.
  auto where = [tool] {
    return dynamic_cast<Machine*>(tool) || dynamic_cast<CRBR2Clean2*>(tool) ? tool->Object().GetTransform().Position()
                                                                            : tool->ModelPosition();
  };
  const glm::vec3 before = where();
  // Pixel x -500 is 900 pixels left of the centre column at 400, which at 1 cm per pixel is 9 m
  // out.
  for (int i = 0; i < 30; ++i) MoveTo({-500, 300});  // past the floor's edge: the ray hits nothing
  EXPECT_LT(glm::distance(where(), before), 0.01f);
  EXPECT_TRUE(ModelCollider()->Enabled()) << "still working";
}

INSTANTIATE_TEST_SUITE_P(Tools, EveryTool, ::testing::ValuesIn(Tools),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(WaterToolScene, TheRotaryMachineGlidesWholeAndFoamsOnlyOverTheRug) {
  auto* flow = Surface->Object().AddComponent<rw::PaintFade>();
  Surface->DirtFloorFlow.Reset(flow);
  auto* machine = TakeNew<Machine>(1, TType::RotatoryMachine, BaseToolType::Scrub);
  ASSERT_NE(machine, nullptr);
  machine->ModelHeight = {0, 0.05f, 0};
  // Read before the press, so the comparison further down covers both the rug and the floor
  // stretch.
  const rw::LayerMask mask = machine->DecalMask();
  rw::SceneObject* pad = machine->Object().FindChild("Particle1");
  Press(OverRug());
  for (int i = 0; i < 60; ++i) MoveTo(OverRug());
  EXPECT_TRUE(pad->ActiveSelf());
  const glm::vec3 overRug = machine->Object().GetTransform().Position();
  EXPECT_NEAR(overRug.x, -2, 0.01f) << "the whole machine, not only its model, follows";
  // ModelHeight's 0.05 on top of 0.02 at the rug gives 0.07.
  EXPECT_NEAR(overRug.y, 0.02f + 0.05f, 0.01f);
  // An unmoved local x, together with the world x of -2, shows that the parent carried the model.
  EXPECT_NEAR(machine->Model->GetTransform().LocalPosition.x, 0, 1e-6f);
  for (int i = 0; i < 60; ++i) MoveTo(Pixel(1, 1));  // onto the floor
  EXPECT_FALSE(pad->ActiveSelf()) << "no foam over the floor";
  EXPECT_TRUE(ModelCollider()->Enabled());
  EXPECT_NEAR(machine->Object().GetTransform().Position().x, 1, 0.01f) << "it keeps gliding";
  EXPECT_EQ(machine->DecalMask(), mask) << "the machine never changes what it may clean";
  for (int i = 0; i < 10; ++i) MoveTo(OverRug());
  EXPECT_TRUE(pad->ActiveSelf());
  Release();
  for (int i = 0; i < 90; ++i) Frame();
  const glm::vec3 parked = machine->Object().GetTransform().Position();
  EXPECT_NEAR(parked.y, 0.2f, 0.01f) << "parks at its resting height";
  EXPECT_NEAR(parked.x, -2, 0.05f) << "where it stopped";
  EXPECT_FLOAT_EQ(flow->speed, 0.1f);
}

TEST_F(WaterToolScene, TheHandVacuumEasesOnOverNothingAndRestsAtOneMetre) {
  auto* vac = TakeNew<HandVasumeScript>(1, TType::HandVacuum, BaseToolType::Scrub);
  ASSERT_NE(vac, nullptr);
  vac->ModelHeight = {0, 0.03f, 0};
  const rw::LayerMask mask = vac->DecalMask();
  Press(OverRug());
  MoveTo(OverRug());
  // Taken after only two frames, while the vacuum is still short of x = -2; the distance check
  // below needs that remaining way to show that it kept moving.
  const glm::vec3 early = vac->ModelPosition();
  // Past the floor's edge the ray hits nothing: the vacuum goes on toward the last point.
  for (int i = 0; i < 60; ++i) MoveTo({-500, 300});
  EXPECT_GT(glm::distance(vac->ModelPosition(), early), 0.1f);
  EXPECT_NEAR(vac->ModelPosition().x, -2, 0.02f);
  // The band from 0.02 to 0.06 takes in 0.02 at the rug plus ModelHeight's 0.03, which is 0.05.
  EXPECT_NEAR(vac->ModelPosition().y, 0.04f, 0.02f);
  for (int i = 0; i < 30; ++i) MoveTo(OverFloor());
  EXPECT_EQ(vac->DecalMask(), mask) << "the floor rule is not the hand vacuum's";
  Release();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(vac->ModelPosition().y, 1.0f, 0.01f);
}

TEST_F(WaterToolScene, TheJetHoversAtTwoMetresWhenLetGo) {
  auto* jet = TakeNew<PowerJetTool>(1, TType::JetSpray, BaseToolType::Water);
  ASSERT_NE(jet, nullptr);
  jet->ModelHeight = {0, 0.6f, 0};
  Press(OverRug());
  for (int i = 0; i < 60; ++i) MoveTo(OverRug());
  // 0.02 at the rug plus the 0.6 set above; after release the jet has to climb from here to 2.0
  // without drifting from x = -2.
  EXPECT_NEAR(jet->ModelPosition().y, 0.62f, 0.02f);
  Release();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(jet->ModelPosition().y, 2.0f, 0.01f);
  EXPECT_NEAR(jet->ModelPosition().x, -2, 0.05f);
}

TEST_F(WaterToolScene, TheVacuumSitsOnTheFingerAtOnceAndRestoresTheFoam) {
  // The colliders are switched off and listed before the vacuum is taken, because TakeNew already
  // runs the frame that restores them. The separate vector keeps them reachable once FoamParticles
  // has been emptied.
  std::vector<rw::Collider*> foam;
  for (int i = 0; i < 3; ++i) {
    rw::SceneObject* f = World.CreateObject("Foam" + std::to_string(i));
    auto* c = f->AddComponent<rw::BoxCollider>();
    c->SetEnabled(false);
    foam.push_back(c);
    Session->FoamParticles.emplace_back(f);
  }
  auto* vac = TakeNew<Vacume>(1, TType::Vacuum, BaseToolType::Scrub);
  ASSERT_NE(vac, nullptr);
  for (rw::Collider* c : foam) EXPECT_TRUE(c->Enabled()) << "foam the brushes switched off counts again";
  EXPECT_TRUE(Session->FoamParticles.empty());
  vac->ModelHeight = {0, 0.02f, 0};
  Press(Pixel(-1, 1));
  // Checked after the press frame alone and to a millimetre; a model that eased toward the finger
  // would still be on its way.
  EXPECT_NEAR(vac->ModelPosition().x, -1, 1e-3f) << "no smoothing";
  EXPECT_NEAR(vac->ModelPosition().z, 1, 1e-3f);
  EXPECT_NEAR(vac->ModelPosition().y, 0.04f, 1e-3f);
  EXPECT_TRUE(ModelCollider()->Enabled()) << "its passes count as use";
  MoveTo(Pixel(-3, -1));
  EXPECT_NEAR(vac->ModelPosition().x, -3, 1e-3f);
  Release();
  EXPECT_FALSE(ModelCollider()->Enabled());
  // A full second without a press gives a resting glide, such as the hand vacuum's rise, time to
  // show.
  Frames(60);
  EXPECT_NEAR(vac->ModelPosition().x, -3, 1e-3f) << "no resting glide";
}
