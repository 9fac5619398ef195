// Rug handles dip under a held finger, never more than 0.02 from their resting x and z,
// and snap back when the finger lifts or leaves them.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintableTexture.h"
#include "game/scenery/DripSoap.h"
#include "game/scenery/FadeWater.h"
#include "game/scenery/RugBones.h"
#include "game/scenery/target.h"
#include "tests/game/scenery/SceneryFixture.h"

using namespace scenerytest;

struct Handles : SceneryScene {
  RugBones* Handle = nullptr;
  const glm::vec3 Rest{1, 0.01f, 1};
  void SetUp() override {
    SceneryScene::SetUp();
    rw::SceneObject* o = World.CreateObject("RugHandle");
    o->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    o->GetTransform().SetPosition(Rest);
    o->AddComponent<rw::BoxCollider>()->Size = {0.2f, 0.06f, 0.2f};
    Handle = o->AddComponent<RugBones>();
    Frame();
  }
  glm::vec3 At() const { return Handle->GetTransform().Position(); }
};

namespace {
struct Pull {
  const char* Name;
  glm::vec2 Finger;  // world x, z under the finger, all over the handle
  glm::vec2 Expected;
};
const Pull Pulls[] = {
    {"FarRightIsClamped", {1.09f, 1.0f}, {1.02f, 1.02f}},
    {"FarLeftIsClamped", {0.91f, 0.91f}, {0.98f, 0.98f}},
    {"NearFollowsPlusTwoCentimetres", {0.99f, 0.985f}, {1.01f, 1.005f}},
    {"AtTheCentreLeansTheFullStep", {1.0f, 1.0f}, {1.02f, 1.02f}},
};
}  // namespace

struct HandlePulls : Handles, ::testing::WithParamInterface<Pull> {};

TEST_P(HandlePulls, NeverMoreThanTwoCentimetresAndDippedToMinusTwo) {
  const Pull& p = GetParam();
  Press(Pixel(p.Finger.x, p.Finger.y));
  Frame();  // still held
  EXPECT_TRUE(Handle->isMouseOver);
  EXPECT_NEAR(At().x, p.Expected.x, 1e-4f);
  EXPECT_NEAR(At().z, p.Expected.y, 1e-4f);
  EXPECT_NEAR(At().y, -0.02f, 1e-6f);
  EXPECT_LE(std::fabs(At().x - Rest.x), 0.02f + 1e-5f);
  EXPECT_LE(std::fabs(At().z - Rest.z), 0.02f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Fingers, HandlePulls, ::testing::ValuesIn(Pulls),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(Handles, SnapsBackWhenTheFingerLifts) {
  Press(Pixel(1.05f, 1.05f));
  Frame();
  ASSERT_NE(At(), Rest);
  Release();
  EXPECT_EQ(At(), Rest);
  EXPECT_TRUE(Handle->isMouseOver) << "the pointer is still over it, only lifted";
}

TEST_F(Handles, SnapsBackWhenTheFingerLeavesIt) {
  Press(Pixel(1.05f, 1.05f));
  Frame();
  ASSERT_NE(At(), Rest);
  MoveTo(Pixel(2, 2));
  EXPECT_FALSE(Handle->isMouseOver);
  EXPECT_EQ(At(), Rest);
  Frames(3);
  EXPECT_EQ(At(), Rest) << "held elsewhere, it rests";
}

TEST_F(Handles, AFingerPressedElsewhereAndDraggedOnDipsIt) {
  Press(Pixel(2, 1));
  EXPECT_EQ(At(), Rest);
  MoveTo(Pixel(1, 1));
  EXPECT_NEAR(At().y, -0.02f, 1e-6f);
}

TEST_F(Handles, AToolModelInFrontDoesNotHideTheHandle) {
  Mover("Brush", {1, 0.3f, 1}, {0.5f, 0.2f, 0.5f});
  Press(Pixel(1, 1));
  EXPECT_TRUE(Handle->isMouseOver);
  EXPECT_NEAR(At().y, -0.02f, 1e-6f);
}

struct Aimer : SceneryScene {
  target* Aim = nullptr;
  rw::SceneObject* Spray = nullptr;
  void SetUp() override {
    SceneryScene::SetUp();
    rw::SceneObject* o = World.CreateObject("Aimer");
    o->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    Aim = o->AddComponent<target>();
    Spray = World.CreateObject("Spray", o);
    Spray->SetActive(false);
    Aim->spray.Reset(Spray);
    Aim->spraySource.Reset(o->AddComponent<rw::AudioSource>());
    Aim->spraySource->Clip = std::make_shared<rw::AudioClip>("Hiss", 48000, std::vector<float>(4800, 0.1f));
    Aim->spraySource->Loop = true;
  }
};

TEST_F(Aimer, StandsOverTheTouchedPointAtATenthOfItsHeightAndAimsTheSpray) {
  rw::LogCapture log;
  Press(Pixel(1.5f, -0.5f));
  EXPECT_TRUE(Spray->ActiveSelf());
  EXPECT_TRUE(Aim->spraySource->IsPlaying());
  EXPECT_TRUE(Lines(log, "c") > 0);
  EXPECT_TRUE(Lines(log, "b") > 0);
  EXPECT_TRUE(Lines(log, "a") > 0);
  const glm::vec3 p = Aim->GetTransform().Position();
  EXPECT_NEAR(p.x, 1.5f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f, 1e-6f) << "ModelHeight 10 / 10";
  EXPECT_NEAR(p.z, -0.5f, 1e-4f);
  Aim->ModelHeight = 4;
  MoveTo(Pixel(-1, 0));
  EXPECT_NEAR(Aim->GetTransform().Position().y, 0.4f, 1e-6f);
  // Aimed at the point touched in that frame, from where the aimer stood before it moved.
  const glm::vec3 forward = Spray->GetTransform().Rotation() * glm::vec3(0, 0, 1);
  EXPECT_LT(forward.y, -0.3f) << "the spray points down at the rug";
  Release();
  EXPECT_FALSE(Spray->ActiveSelf());
  EXPECT_FALSE(Aim->spraySource->IsPlaying());
}

// The pointer ray the tools cast: what stands on "IgnoreRaycast" (tool models, scenery)
// is looked through, so the aimer lands on the floor under a tool held over it.
TEST_F(Aimer, LooksThroughWhatStandsOnIgnoreRaycast) {
  rw::SceneObject* tool = World.CreateObject("ToolModel");
  tool->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
  tool->GetTransform().SetPosition({1, 0.5f, 1});
  tool->AddComponent<rw::BoxCollider>()->Size = {0.6f, 0.2f, 0.6f};
  rw::SceneObject* crate = World.CreateObject("Crate");
  crate->GetTransform().SetPosition({-1, 0.3f, 1});
  crate->AddComponent<rw::BoxCollider>()->Size = {0.6f, 0.2f, 0.6f};
  // The spray stands off to one side, so where it aims tells the touched height.
  Spray->GetTransform().LocalPosition = {0.5f, 1, 0};
  Aim->ModelHeight = 0.3f;
  Frame();
  auto aimedAt = [&](glm::vec3 point) {
    const glm::vec3 forward = Spray->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    return glm::dot(forward, glm::normalize(point - Spray->GetTransform().Position()));
  };
  Press(Pixel(1, 1));
  MoveTo(Pixel(1, 1));
  EXPECT_NEAR(aimedAt({1, 0, 1}), 1, 1e-3f) << "at the floor under the tool, not at the tool";
  // A plain object on the default layer is what the finger touches.
  MoveTo(Pixel(-1, 1));
  MoveTo(Pixel(-1, 1));
  EXPECT_NEAR(aimedAt({-1, 0.4f, 1}), 1, 1e-3f) << "at the crate's top";
  Release();
}

TEST_F(Aimer, WithoutASprayItOnlyLooks) {
  Aim->spray.Reset();
  rw::LogCapture log;
  Press(Pixel(1, 1));
  EXPECT_TRUE(Lines(log, "b") > 0);
  EXPECT_FALSE(Lines(log, "a") > 0);
  EXPECT_EQ(Aim->GetTransform().Position(), glm::vec3(0));
}

TEST_F(Aimer, OverEmptySpaceNothingMoves) {
  rw::Destroy(Floor);
  Frame();
  rw::LogCapture log;
  Press(Pixel(1, 1));
  EXPECT_TRUE(Lines(log, "c") > 0);
  EXPECT_FALSE(Lines(log, "b") > 0);
  EXPECT_EQ(Aim->GetTransform().Position(), glm::vec3(0));
}

// A drip stops its patch taking paint when it shows; the wet patch's marker does nothing.
TEST_F(Aimer, DripsStopTheirPatchAndWaterMarksLeaveTheirsAlone) {
  rw::SceneObject* patch = World.CreateObject("Patch");
  auto* soaped = patch->AddComponent<rw::PaintableTexture>();
  auto* wet = patch->AddComponent<rw::PaintableTexture>();
  rw::SceneObject* drip = World.CreateObject("Drip");
  drip->SetActive(false);
  drip->AddComponent<DripSoap>()->Fade.Reset(soaped);
  drip->AddComponent<FadeWater>()->Fade2.Reset(wet);
  Frame();
  EXPECT_TRUE(soaped->Enabled());
  drip->SetActive(true);
  EXPECT_FALSE(soaped->Enabled());
  EXPECT_TRUE(wet->Enabled());
  soaped->SetEnabled(true);
  drip->SetActive(false);
  drip->SetActive(true);
  EXPECT_FALSE(soaped->Enabled()) << "every time it shows";
  // Without a patch it is harmless.
  World.CreateObject("LooseDrip")->AddComponent<DripSoap>();
  Frame();
}
