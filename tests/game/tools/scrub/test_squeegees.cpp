// The three squeegees: the stroke sound while the finger moves down the screen, the swipe
// tracker that marks a full stroke and ends it, the touch painter's ray mask at the end of
// each frame (the metal squeegee sets it before its release step), and what moves.
#include "engine/core/Log.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/TouchPainter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/session/CarpetHandler.h"
#include "game/tools/MetalSqueegee.h"
#include "game/tools/PlasticSqueegy.h"
#include "game/tools/Squeegee.h"
#include "game/tools/Wiper.h"
#include "tests/game/tools/scrub/ScrubScene.h"

using namespace scrubtest;

namespace {

std::string KindName(const Kind& k) {
  std::string n = k.Prefab;
  return n.substr(n.find('/') + 1);
}

class EverySqueegee : public ScrubScene, public ::testing::WithParamInterface<const Kind*> {
 protected:
  Squeegee* Take() {
    auto* s = TakeKind<Squeegee>(*GetParam());
    EXPECT_NE(s, nullptr);
    return s;
  }
  // Pixels on the rug's screen half; y grows down the screen.
  static glm::vec2 At(float x, float y) { return {x, y}; }
  const char* Name() const { return GetParam()->Prefab; }
};

struct SoundCase {
  const char* Name;
  glm::vec2 Step;  // pointer movement per frame, window pixels
  int Frames;
  size_t Sounds;
};

const std::vector<SoundCase>& SoundCases() {
  static const std::vector<SoundCase>
      cases{
          {"up_the_screen", {0, -10}, 8, 0},     {"sideways", {-10, 0}, 8, 0},
          {"down_four_pixels", {0, 4}, 8, 0},    {"down_six_pixels_once", {0, 6}, 1, 1},
          {"down_six_pixels_on", {0, 6}, 10, 1},  // the running sound is not restarted
      };
  return cases;
}

TEST_P(EverySqueegee, PlaysItsStrokeSoundOnlyWhileTheFingerMovesDown) {
  for (const SoundCase& c : SoundCases()) {
    Squeegee* s = Take();
    Press(At(300, 300));
    HoldAt(At(300, 300), 40);  // the press sound of the metal squeegee has ended
    ASSERT_FALSE(s->SoundSource->IsPlaying()) << Name();
    const size_t before = VoiceCount();
    glm::vec2 p{300, 300};
    for (int i = 0; i < c.Frames; ++i) MoveTo(p += c.Step);
    EXPECT_EQ(VoiceCount() - before, c.Sounds) << Name() << " " << c.Name;
    for (const std::string& clip : ClipsSince(before)) EXPECT_EQ(clip, s->Clip[0]->Name()) << Name();
    Release();
    EXPECT_FALSE(s->SoundSource->IsPlaying()) << Name() << ": release stops the sound";
  }
}

TEST_P(EverySqueegee, AStrokeOfSixtyPixelsIsMarkedOnceAndEndsWhenTheMeasurementRestarts) {
  Squeegee* s = Take();
  Press(At(300, 200));
  for (int i = 1; i <= 12; ++i) MoveTo(At(300, 200.0f + 5.0f * static_cast<float>(i)));
  EXPECT_TRUE(s->spawned) << Name();
  EXPECT_NEAR(s->swipeDistance, 60, 1e-3) << Name();
  EXPECT_TRUE(s->isSwiping) << Name() << ": the stroke-end routine waits";
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer) << Name();
  int frames = 0;
  while (s->isSwiping && frames < 120) {
    MoveTo(At(300, 260));
    ++frames;
  }
  EXPECT_FALSE(s->isSwiping) << Name();
  EXPECT_GT(frames, 40) << Name() << ": only the restart of the measurement brings the distance back to 0";
  EXPECT_EQ(s->PainterMask(), s->DisabledLayer) << Name() << ": the routine ran after the frame's update";
  MoveTo(At(300, 260));
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer) << Name() << ": until the next frame's update";
  // The tracking stays off for the rest of the press: a second long stroke marks nothing new.
  s->spawned = false;
  for (int i = 1; i <= 20; ++i) MoveTo(At(300, 260.0f + 5.0f * static_cast<float>(i)));
  EXPECT_FALSE(s->spawned) << Name();
  EXPECT_FALSE(s->isSwiping) << Name();
}

TEST_P(EverySqueegee, AStrokeShorterThanFiftyPixelsIsNotMarked) {
  Squeegee* s = Take();
  Press(At(300, 200));
  for (int i = 1; i <= 9; ++i) MoveTo(At(300, 200.0f + 5.0f * static_cast<float>(i)));
  EXPECT_NEAR(s->swipeDistance, 45, 1e-3) << Name();
  EXPECT_FALSE(s->spawned) << Name();
  EXPECT_TRUE(s->isSwiping) << Name();
}

TEST_P(EverySqueegee, ReleasingEndsAPendingStrokeAndStopsTheSound) {
  Squeegee* s = Take();
  Press(At(300, 200));
  for (int i = 1; i <= 12; ++i) MoveTo(At(300, 200.0f + 6.0f * static_cast<float>(i)));
  ASSERT_TRUE(s->spawned && s->isSwiping) << Name();
  ASSERT_TRUE(s->SoundSource->IsPlaying()) << Name();
  Release();
  EXPECT_FALSE(s->SoundSource->IsPlaying()) << Name();
  EXPECT_FALSE(s->isSwiping) << Name();
  EXPECT_FALSE(s->spawn) << Name() << ": the routine took the reset's signal";
  // A new press starts a new stroke that can be marked again.
  Press(At(300, 200));
  EXPECT_FALSE(s->spawned) << Name();
  for (int i = 1; i <= 12; ++i) MoveTo(At(300, 200.0f + 6.0f * static_cast<float>(i)));
  EXPECT_TRUE(s->spawned) << Name();
}

TEST_P(EverySqueegee, StartsWithThePainterOffAndTheDecalOnTheRugsCurrentLayers) {
  const rw::LayerMask stage = rw::Layers::Mask({"StainsLayers"});
  Surface->DirtLayer = {stage};
  Squeegee* s = Take();
  EXPECT_EQ(s->PainterMask(), s->DisabledLayer) << Name() << ": before its first frame";
  EXPECT_TRUE(MaskHas("StainsLayers")) << Name() << ": the rug's current dirt layers";
  EXPECT_TRUE(MaskHas("DefaultLayer")) << Name() << ": and what the rug's rule added";
  Frame();
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer) << Name() << ": every frame's update enables it";
}

// Foam lying in the blade's path is pushed along the stroke (down the screen, toward -z)
// by the solid blade; what it does once the blade leaves is the foam's own business.
TEST_P(EverySqueegee, TheBladePushesFoamAlongTheStroke) {
  Squeegee* s = Take();
  rw::SceneObject* foam = World.CreateObject("Foam");
  foam->GetTransform().SetPosition({-2, 0.1f, 0});
  foam->AddComponent<rw::SphereCollider>()->Radius = 0.08f;
  foam->AddComponent<rw::Rigidbody>();
  Press(OnRug(1));
  HoldAt(OnRug(1), 60);
  EXPECT_NEAR(foam->GetTransform().Position().z, 0, 1e-3f) << Name() << ": untouched before the stroke";
  for (int i = 0; i < 40; ++i) MoveTo(OnRug(1 - 0.04f * static_cast<float>(i)));
  const glm::vec3 p = foam->GetTransform().Position();
  EXPECT_LT(p.z, s->ModelPosition().z) << Name() << ": ahead of the blade";
  EXPECT_LT(p.z, -0.3f) << Name();
  EXPECT_NEAR(p.x, -2, 0.1f) << Name() << ": along the stroke, not sideways";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EverySqueegee, ::testing::Values(&WiperKind, &PlasticKind, &MetalKind),
                         [](const auto& p) { return KindName(*p.param); });

struct MaskOrderCase {
  const Kind* Tool;
  bool DisabledAfterRelease;  // the reset's mask survives the release frame
  bool WholeToolMoves;        // false: only the model moves
};

class SqueegeeOrder : public ScrubScene, public ::testing::WithParamInterface<MaskOrderCase> {};

TEST_P(SqueegeeOrder, ThePainterMaskAtTheEndOfTheReleaseFrame) {
  const MaskOrderCase& c = GetParam();
  auto* s = TakeKind<Squeegee>(*c.Tool);
  // A short stroke: only the release step's reset writes the mask.
  Press(OnRug(1));
  for (int i = 1; i <= 5; ++i) MoveTo(OnRug(1 - 0.06f * static_cast<float>(i)));
  ASSERT_FALSE(s->spawned);
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer);
  Release();
  EXPECT_EQ(s->PainterMask(), c.DisabledAfterRelease ? s->DisabledLayer : s->EnabledLayer) << c.Tool->Prefab;
  Frame();
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer) << c.Tool->Prefab << ": the next frame enables it again";
  // A marked stroke: the stroke-end routine also ends in the release frame, after the
  // updates, so every squeegee ends that frame with its painter off.
  Press(OnRug(1));
  for (int i = 1; i <= 12; ++i) MoveTo(OnRug(1 - 0.06f * static_cast<float>(i)));
  ASSERT_TRUE(s->spawned);
  Release();
  EXPECT_EQ(s->PainterMask(), s->DisabledLayer) << c.Tool->Prefab;
  Frame();
  EXPECT_EQ(s->PainterMask(), s->EnabledLayer) << c.Tool->Prefab;
}

TEST_P(SqueegeeOrder, TheWiperGlidesAsAWholeTheMetalSqueegeeMovesItsModel) {
  const MaskOrderCase& c = GetParam();
  auto* s = TakeKind<Squeegee>(*c.Tool);
  const glm::vec3 start = s->GetTransform().Position();
  Press(OnRug(-1));
  HoldAt(OnRug(-1), 120);
  const glm::vec3 tool = s->GetTransform().Position();
  const glm::vec3 model = s->ModelPosition();
  EXPECT_NEAR(model.x, -2, 0.02f) << c.Tool->Prefab << ": the blade is under the finger";
  EXPECT_NEAR(model.z, -1, 0.02f) << c.Tool->Prefab;
  if (c.WholeToolMoves) {
    EXPECT_NEAR(tool.x, -2, 0.02f) << c.Tool->Prefab;
  } else {
    EXPECT_EQ(tool, start) << c.Tool->Prefab;
  }
  Release();
  HoldAt(OnRug(-1), 120);
  const float restingY = c.WholeToolMoves ? s->GetTransform().Position().y : s->ModelPosition().y;
  EXPECT_NEAR(restingY, s->hoverHeight, 0.01f) << c.Tool->Prefab << " rests at its hover height";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqueegeeOrder,
                         ::testing::Values(MaskOrderCase{&WiperKind, false, true},
                                           MaskOrderCase{&PlasticKind, false, true},
                                           MaskOrderCase{&MetalKind, true, false}),
                         [](const auto& p) { return KindName(*p.param.Tool); });

TEST_F(ScrubScene, TheMetalSqueegeesOwnAddlayerTakesALayerOutSilently) {
  auto* metal = TakeKind<MetalSqueegee>(MetalKind);
  ASSERT_NE(metal, nullptr);
  EXPECT_TRUE(MaskHas("DefaultLayer")) << "the rug's rule reaches the base operation, which adds";
  rw::LogCapture log;
  metal->Addlayer("DefaultLayer");
  EXPECT_FALSE(MaskHas("DefaultLayer"));
  EXPECT_TRUE(log.Lines().empty());
  metal->Addlayer("DefaultLayer");
  EXPECT_FALSE(MaskHas("DefaultLayer")) << "clearing a clear bit changes nothing";
  static_cast<ATool*>(metal)->Addlayer("DefaultLayer");
  EXPECT_TRUE(MaskHas("DefaultLayer"));
  EXPECT_EQ(log.Lines().size(), 1u) << "the base operation logs";
}

TEST_F(ScrubScene, ThePlasticSqueegeeIsTheWiperInEveryStep) {
  auto* plastic = TakeKind<PlasticSqueegy>(PlasticKind);
  ASSERT_NE(plastic, nullptr);
  EXPECT_STREQ(plastic->TypeName(), "PlasticSqueegy");
  EXPECT_FLOAT_EQ(plastic->moveSpeed, 6);
  EXPECT_TRUE(plastic->_waterGrowtDecal) << "its second decal, like the wiper's";
  Press(OnRug());
  plastic->HandleRaycastAndMovement();
  EXPECT_LT(plastic->GetTransform().Position().x, 0) << "the whole tool heads for the finger";
}

// The wet trail's decal keeps the mask it took when the blade started, whatever layers the
// rug's rule adds to the cleaning decal afterwards.
class SqueegeeTrail : public ScrubScene, public ::testing::WithParamInterface<const Kind*> {};

TEST_P(SqueegeeTrail, TheTrailDecalIsItsOwnAndKeepsItsMask) {
  auto* blade = TakeKind<Wiper>(*GetParam());
  ASSERT_NE(blade, nullptr);
  ASSERT_TRUE(blade->_waterGrowtDecal);
  ASSERT_TRUE(blade->_qxPaint);
  EXPECT_NE(blade->_waterGrowtDecal.Get(), blade->_qxPaint.Get());
  const rw::LayerMask atStart = blade->_waterGrowtDecal->layers;
  EXPECT_EQ(atStart, CarpetHandler::instance->GetEffectLayers());
  for (const char* layer : {"DefaultLayer", "StainsTreatment", "DustRemoval", "Floor"}) blade->Addlayer(layer);
  EXPECT_EQ(blade->_waterGrowtDecal->layers, atStart);
  EXPECT_NE(blade->_qxPaint->layers, atStart) << "the cleaning decal took the layers";
  // It works exactly while the blade does.
  EXPECT_FALSE(blade->_waterGrowtDecal->IsWorking());
  Press(OnRug());
  Frame();
  EXPECT_EQ(blade->_waterGrowtDecal->IsWorking(), blade->_qxPaint->IsWorking());
}

INSTANTIATE_TEST_SUITE_P(Blades, SqueegeeTrail, ::testing::Values(&WiperKind, &PlasticKind),
                         [](const auto& p) { return KindName(*p.param); });

}  // namespace
