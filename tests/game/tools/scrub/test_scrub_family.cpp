// What the brushes and squeegees do over the rug and over the floor, what their reset
// leaves when the tool goes away while the finger is still down, and who gives the foam
// its colliders back.
#include "engine/fx/ParticleSystem.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/TouchPainter.h"
#include "game/tools/HoverTool.h"
#include "game/tools/Squeegee.h"
#include "tests/game/tools/scrub/ScrubScene.h"

using namespace scrubtest;

namespace {

struct SurfaceCase {
  const Kind* Tool;
  bool WorksOverFloor;      // collider on while the finger is over the floor
  bool FloorLayers;         // "Default" and "Client" join the decal over the floor
  bool StopsFadeOverFloor;  // the rug's gradual fade is switched off
};

class SurfaceRule : public ScrubScene, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceRule, OverTheRugAndOverTheFloor) {
  const SurfaceCase& c = GetParam();
  auto* fade = Surface->Object().AddComponent<rw::PaintFade>();
  fade->speed = 0.9f;
  Surface->DirtFade.emplace_back(fade);
  TakeKind(*c.Tool);
  Press(OnRug());
  HoldAt(OnRug(), 10);
  EXPECT_TRUE(ModelCollider()->Enabled()) << c.Tool->Prefab << " works over the rug";
  EXPECT_FALSE(MaskHas("Default"));
  HoldAt(OnFloor(), 10);
  EXPECT_EQ(ModelCollider()->Enabled(), c.WorksOverFloor) << c.Tool->Prefab;
  EXPECT_EQ(MaskHas("Default"), c.FloorLayers) << c.Tool->Prefab;
  EXPECT_EQ(MaskHas("Client"), c.FloorLayers) << c.Tool->Prefab;
  EXPECT_EQ(fade->Enabled(), !c.StopsFadeOverFloor) << c.Tool->Prefab;
  EXPECT_FLOAT_EQ(fade->speed, c.StopsFadeOverFloor ? 0.5f : 0.9f) << c.Tool->Prefab;
  HoldAt(OnRug(), 10);
  EXPECT_TRUE(ModelCollider()->Enabled()) << c.Tool->Prefab;
  EXPECT_FALSE(MaskHas("Default")) << c.Tool->Prefab << ": back over the rug the floor layers leave again";
  EXPECT_FALSE(MaskHas("Client")) << c.Tool->Prefab;
  EXPECT_TRUE(MaskHas("DefaultLayer")) << c.Tool->Prefab << ": the rug's rule stays";
  Release();
  EXPECT_FALSE(ModelCollider()->Enabled()) << c.Tool->Prefab;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SurfaceRule,
    ::testing::Values(SurfaceCase{&BrushKind, false, false, false}, SurfaceCase{&BroomKind, false, true, true},
                      SurfaceCase{&StrawKind, true, true, true}, SurfaceCase{&FoamKind, true, true, true},
                      SurfaceCase{&WiperKind, false, true, false}, SurfaceCase{&PlasticKind, false, true, false},
                      SurfaceCase{&MetalKind, false, true, false}),
    [](const auto& p) {
      std::string n = p.param.Tool->Prefab;
      return n.substr(n.find('/') + 1);
    });

TEST_F(ScrubScene, BrushAndBroomPressedOnTheFloorDoNotWork) {
  for (const Kind* k : {&BrushKind, &BroomKind}) {
    TakeKind(*k, k == &BrushKind ? 1 : 2);
    Press(OnFloor());
    HoldAt(OnFloor(), 20);
    EXPECT_FALSE(ModelCollider()->Enabled()) << k->Prefab << ": a stroke on the floor is not use";
    Release();
  }
}

// The working effect and sound of each kind, on while the finger is down.
struct ResetCase {
  const Kind* Tool;
  bool HasEffect;
  bool LoopsWhileHeld;  // a sound runs from the press (the stroke brushes wait for a stroke)
};

class ResetWhileHeld : public ScrubScene, public ::testing::WithParamInterface<ResetCase> {
 protected:
  rw::SceneObject* Effect() {
    if (auto* hover = dynamic_cast<HoverTool*>(&Tool())) return hover->Particles.Get();
    if (auto* squeegee = dynamic_cast<Squeegee*>(&Tool())) return squeegee->Particle1.Get();
    return nullptr;
  }
};

TEST_P(ResetWhileHeld, DisablingTheToolStopsItsSoundEffectAndCollider) {
  const ResetCase& c = GetParam();
  TakeKind(*c.Tool);
  // Down the screen, so the squeegees' stroke sound runs too.
  Press(OnRug(1));
  for (int i = 0; i < 30; ++i) MoveTo(OnRug(1 - 0.07f * static_cast<float>(i)));
  ASSERT_TRUE(ModelCollider()->Enabled()) << c.Tool->Prefab;
  if (c.HasEffect) {
    ASSERT_TRUE(Effect() && Effect()->ActiveSelf()) << c.Tool->Prefab;
  }
  if (c.LoopsWhileHeld) {
    ASSERT_TRUE(Tool().SoundSource->IsPlaying()) << c.Tool->Prefab;
  }
  Tool().Object().SetActive(false);
  EXPECT_FALSE(ModelCollider()->Enabled()) << c.Tool->Prefab;
  if (c.HasEffect) {
    EXPECT_FALSE(Effect()->ActiveSelf()) << c.Tool->Prefab;
  }
  for (auto& [id, v] : Device->Voices) EXPECT_TRUE(v.Stopped) << c.Tool->Prefab << " " << v.Clip->Name();
  if (auto* squeegee = dynamic_cast<Squeegee*>(&Tool())) {
    EXPECT_FALSE(squeegee->isSwiping);
    EXPECT_TRUE(squeegee->spawn) << "a pending stroke ends";
    EXPECT_EQ(squeegee->PainterMask(), squeegee->DisabledLayer);
  }
}

TEST_P(ResetWhileHeld, SwitchingToAnotherKindWhileHeldLeavesNothingRunning) {
  const ResetCase& c = GetParam();
  TakeKind(*c.Tool);
  // Down the screen, so the squeegees' stroke sound runs too.
  Press(OnRug(1));
  for (int i = 0; i < 30; ++i) MoveTo(OnRug(1 - 0.07f * static_cast<float>(i)));
  rw::Handle<ATool> old(&Tool());
  // The session's own test tool, of a kind none of these share.
  AddTool(9, TType::WaterPipe, BaseToolType::Water);
  Take(Profile, 9);
  MoveTo(OnRug(0.5f));
  EXPECT_FALSE(old) << c.Tool->Prefab << " is gone";
  for (auto& [id, v] : Device->Voices) EXPECT_TRUE(v.Stopped) << c.Tool->Prefab << " " << v.Clip->Name();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResetWhileHeld,
                         ::testing::Values(ResetCase{&BrushKind, true, false}, ResetCase{&BroomKind, true, false},
                                           ResetCase{&StrawKind, false, true}, ResetCase{&FoamKind, true, true},
                                           ResetCase{&WiperKind, true, true}, ResetCase{&PlasticKind, true, true},
                                           ResetCase{&MetalKind, true, true}),
                         [](const auto& p) {
                           std::string n = p.param.Tool->Prefab;
                           return n.substr(n.find('/') + 1);
                         });

// Foam the brushes raised loses its colliders and is listed by the session; the stroke
// brushes give them back when they are put away, the squeegees as soon as they arrive.
struct FoamCase {
  const Kind* Tool;
  bool RestoresOnArrival;
  bool RestoresOnLeaving;
};

class FoamRestore : public ScrubScene, public ::testing::WithParamInterface<FoamCase> {};

TEST_P(FoamRestore, ListedFoamGetsItsCollidersBack) {
  const FoamCase& c = GetParam();
  rw::SceneObject* a = ListedFoam("FoamA");
  rw::SceneObject* gone = ListedFoam("FoamGone");
  rw::SceneObject* b = ListedFoam("FoamB");
  rw::Destroy(gone);
  Frame();
  TakeKind(*c.Tool);
  EXPECT_EQ(a->GetComponent<rw::Collider>()->Enabled(), c.RestoresOnArrival) << c.Tool->Prefab;
  EXPECT_EQ(b->GetComponent<rw::Collider>()->Enabled(), c.RestoresOnArrival) << c.Tool->Prefab;
  EXPECT_EQ(Session->FoamParticles.empty(), c.RestoresOnArrival) << c.Tool->Prefab;
  Frame();
  Tool().Object().SetActive(false);
  const bool restored = c.RestoresOnArrival || c.RestoresOnLeaving;
  EXPECT_EQ(a->GetComponent<rw::Collider>()->Enabled(), restored) << c.Tool->Prefab;
  EXPECT_EQ(Session->FoamParticles.empty(), restored) << c.Tool->Prefab;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FoamRestore,
                         ::testing::Values(FoamCase{&BrushKind, false, true}, FoamCase{&BroomKind, false, true},
                                           FoamCase{&StrawKind, false, false}, FoamCase{&FoamKind, false, false},
                                           FoamCase{&WiperKind, true, false}, FoamCase{&PlasticKind, true, false},
                                           FoamCase{&MetalKind, true, false}),
                         [](const auto& p) {
                           std::string n = p.param.Tool->Prefab;
                           return n.substr(n.find('/') + 1);
                         });

TEST_F(ScrubScene, BrushModelsAreTaggedForTheFoamAndSqueegeeModelsForTheWiperContacts) {
  for (const Kind* k : {&BrushKind, &BroomKind, &StrawKind, &FoamKind}) {
    TakeKind(*k, static_cast<int>(k->Type) + 100);
    EXPECT_TRUE(Tool().Model->CompareTag("Brush")) << k->Prefab;
  }
  for (const Kind* k : {&WiperKind, &PlasticKind, &MetalKind}) {
    TakeKind(*k, static_cast<int>(k->Type) + 100);
    EXPECT_TRUE(Tool().Model->CompareTag("Wiper")) << k->Prefab;
    EXPECT_FALSE(Tool().ModelCollider()->IsTrigger) << k->Prefab << ": the blade pushes foam, it does not pass through";
  }
}

}  // namespace
