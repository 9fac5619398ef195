// What sets the thirteen bottles apart: their press sounds, what a release (or the tool
// being switched off) stops, when they read the tools volume, and what they do to their
// paint mask over the rug and the floor.
#include "content/cleaning/ToolTemplates.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/game/tools/spray/SprayScene.h"

using namespace spraytest;

struct SprayBottles : SprayScene {};

TEST_P(SprayBottles, EachTemplateCarriesItsBottlesBehaviour) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  ASSERT_NE(Session->CurrentTool, nullptr);
  EXPECT_STREQ(Session->CurrentTool->TypeName(), b.Behaviour);
  EXPECT_EQ(dynamic_cast<BurstSpray*>(Session->CurrentTool.Get()) != nullptr, b.Burst);
}

TEST_P(SprayBottles, OnTheToolWallTheBottleLiesOnItsSideAsEveryToolDoes) {
  // The wall turns a kind's mesh so its +z runs up the board and its +y faces the room.
  rw::MeshPtr mesh = content::ToolModelMesh(GetParam().Prefab);
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
  EXPECT_GT(size.z, size.x) << "the bottle's height runs along z";
  EXPECT_GT(size.z, size.y);
}

TEST_P(SprayBottles, APressPlaysTheBottlesOwnSound) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  Frame();
  Press(OnRug());
  ASSERT_EQ(VoicesStarted(), 1);
  ASSERT_NE(LastVoice().Clip, nullptr);
  EXPECT_EQ(LastVoice().Clip->Name(), b.PressClip);
  EXPECT_EQ(LastVoice().Params.Loop, b.PressLoops);
  Frames(FramesOf(0.1f));
  EXPECT_EQ(VoicesStarted(), 1) << "holding does not restart the sound";
}

TEST_P(SprayBottles, AReleaseStopsTheMistAndWhatTheBottleStops) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  Frame();
  Press(OnRug());
  Frames(FramesOf(0.1f) - 1);  // inside the shortest press sound
  ASSERT_TRUE(Sounding());
  Release();
  EXPECT_FALSE(MistOn());
  EXPECT_EQ(Sounding(), !b.ReleaseStopsSound);
  EXPECT_EQ(ColliderOn(), !b.ReleaseStopsCollider);
  EXPECT_TRUE(dynamic_cast<HoverTool*>(Session->CurrentTool.Get())->isHovering);
}

TEST_P(SprayBottles, SwitchingTheBottleOffWhileHeldRunsItsReset) {
  const Bottle& b = GetParam();
  auto* tool = TakeBottle(b);
  Frame();
  Press(OnRug());
  Frames(FramesOf(0.2f) - 1);
  tool->SetEnabled(false);
  EXPECT_FALSE(MistOn());
  EXPECT_EQ(Sounding(), !b.ReleaseStopsSound);
  EXPECT_EQ(ColliderOn(), !b.ReleaseStopsCollider);
  if (BurstSpray* burst = Burst()) {
    EXPECT_FALSE(burst->Spraying);
  }
}

TEST_P(SprayBottles, ABottleDestroyedWhileHeldLeavesNothingSounding) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  Frame();
  Press(OnRug());
  Frames(FramesOf(0.3f));
  rw::Handle<rw::SceneObject> old(&Session->CurrentTool->Object());
  AddTool(2, TType::Brush, BaseToolType::Brush);  // the next tool: the session's plain test tool
  Session->SpawnThisTool(2);
  Frame();
  EXPECT_FALSE(old) << "the bottle is gone";
  EXPECT_EQ(Device->ActiveVoices(), 0) << "its sound stopped with it";
  Frames(FramesOf(1));  // a burst's pending end comes due after its bottle is gone
  EXPECT_EQ(Device->ActiveVoices(), 0);
  EXPECT_EQ(Session->CurrentToolProperties->ToolID, 2);
}

TEST_P(SprayBottles, TheToolsVolumeIsReadInTheBottlesOwnHook) {
  const Bottle& b = GetParam();
  rw::Prefs::SetFloat("ToolsVolume", 0.25f);
  auto* tool = TakeBottle(b);
  EXPECT_FLOAT_EQ(tool->SoundSource->Volume, b.VolumeAtCreation ? 0.25f : 1.0f) << "right after creation";
  Frame();
  EXPECT_FLOAT_EQ(tool->SoundSource->Volume, 0.25f) << "after the first frame";
}

TEST_P(SprayBottles, OverTheFloorTheBottleFollowsItsSurfaceRule) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  const rw::LayerMask profileMask = Session->CurrentTool->DecalMask();
  const int floorLayers[] = {rw::Layers::FromName("Default"), rw::Layers::FromName("Client")};
  Fade->SetEnabled(true);
  Frame();
  Press(OnRug());
  Frames(5);
  EXPECT_EQ(Session->CurrentTool->DecalMask(), profileMask) << "over the rug nothing joins";
  for (int i = 1; i <= 10; ++i) MoveTo(Pixel(-2 + 0.4f * i, 0));  // onto the floor
  const rw::LayerMask onFloor = Session->CurrentTool->DecalMask();
  for (int layer : floorLayers) EXPECT_EQ(rw::Layers::Contains(onFloor, layer), b.Surface != Rule::None);
  EXPECT_EQ(Fade->Enabled(), b.Surface != Rule::Full) << "only the full rule stops the rug's fade";
  for (int i = 1; i <= 10; ++i) MoveTo(Pixel(2 - 0.4f * i, 0));  // back onto the rug
  EXPECT_EQ(Session->CurrentTool->DecalMask(), profileMask) << "the floor layers leave again";
}

TEST_P(SprayBottles, HeldOverNothingTheBottleStaysWhereItIs) {
  TakeBottle(GetParam());
  Frame();
  Press(OnRug());
  Frames(30);
  const glm::vec3 before = Session->CurrentTool->ModelPosition();
  for (int i = 0; i < 20; ++i) MoveTo({-300, 300});  // off the floor: the ray hits nothing
  const glm::vec3 after = Session->CurrentTool->ModelPosition();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  for (int i = 0; i < 20; ++i) MoveTo(Pixel(-1, 1));
  EXPECT_NEAR(Session->CurrentTool->ModelPosition().x, -1, 0.05f) << "and follows again once the ray hits";
}

TEST_P(SprayBottles, AReleaseMissedOverTheInterfaceKeepsTheHoldsSoundUnlessTheBottleSoundsEveryPress) {
  const Bottle& b = GetParam();
  rw::UI::Start(World);
  rw::SceneObject* canvas = rw::UIFactory::Canvas("MainCanvas");
  rw::UIFactory::Panel(canvas, "Panel", {0, 0}, {0, 0}, {150, 150});
  TakeBottle(b);
  Frame();
  Press(OnRug());
  Frames(3);
  for (int i = 1; i <= 5; ++i) MoveTo(OnRug() + (glm::vec2(60, 60) - OnRug()) * (static_cast<float>(i) / 5));
  Release();  // over the panel: the release step is skipped
  Frames(FramesOf(1));
  Press(OnRug());
  EXPECT_EQ(VoicesStarted(), b.SoundEveryPress ? 2 : 1);
  rw::UI::Stop();
}

INSTANTIATE_TEST_SUITE_P(Bottles, SprayBottles, ::testing::ValuesIn(AllBottles()), BottleName);
