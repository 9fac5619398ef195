// The ready-made clips: the rug lands and unrolls, panels open and close.
#include <gtest/gtest.h>

#include "content/anim/UiAndRugClips.h"
#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace rwtest;

namespace {
// Plays the ready-made clips through a real Animator and checks what they leave on the scene
// objects after a set number of frames. Bend takes the rug clip's animated value by property name,
// and its start value of -1 shows whether the clip has written to it yet. Each check depends on
// the frames stepped before it, so adding or moving a Frames call shifts all later checks in that
// test.
struct Bend : rw::Component, rw::AnimatedProperties {
  RW_COMPONENT(Bend)
  float Angle = -1;
  bool SetAnimatedFloat(const std::string& p, float v) override {
    if (p != "Angle") return false;
    Angle = v;
    return true;
  }
};
}  // namespace

class ContentClips : public ::testing::Test, public AnimWorld {};

TEST_F(ContentClips, TheRugDropsUnrollsAndSaysWhenItHasLanded) {
  rw::SceneObject* rug = World.CreateObject("Rug");
  auto* bend = rug->AddComponent<Bend>();
  auto* anim = rug->AddComponent<rw::Animator>();
  bool landed = false;
  anim->OnEvent("Landed", [&] { landed = true; });
  anim->AddState("Land", content::clips::RugLanding(1.5f, 540));
  anim->Play("Land");
  Frames(1);
  EXPECT_NEAR(rug->GetTransform().LocalPosition.y, 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(bend->Angle, 540);
  Frames(60);  // one second: on the floor, half unrolled
  EXPECT_FLOAT_EQ(rug->GetTransform().LocalPosition.y, 0);
  EXPECT_GT(bend->Angle, 0);
  EXPECT_LT(bend->Angle, 540);
  EXPECT_FALSE(landed);
  // At sixty frames a second the total is now 1 + 60 + 48 = 109 frames, about 1.8 seconds, by
  // which time the rug must be exactly flat.
  Frames(48);
  EXPECT_FLOAT_EQ(bend->Angle, 0);
  EXPECT_TRUE(landed);
}

TEST_F(ContentClips, PanelsOpenWithOvershootAndCloseIntoHiding) {
  rw::SceneObject* root = World.CreateObject("Filter");
  rw::SceneObject* options = World.CreateObject("FilterOptions", root);
  auto* anim = root->AddComponent<rw::Animator>();
  anim->AddState("ToolsFilterAnim", content::clips::PanelOpen("FilterOptions"));
  anim->AddState("FilterOptionCloseAnim", content::clips::PanelClose("FilterOptions"));
  anim->Play("ToolsFilterAnim");
  // The peak is kept frame by frame because the overshoot must be over by the last frame, where
  // the scale is exactly 1.
  float most = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    most = std::max(most, options->GetTransform().LocalScale.y);
  }
  EXPECT_GT(most, 1.02f) << "a little overshoot feels alive";
  EXPECT_FLOAT_EQ(options->GetTransform().LocalScale.y, 1);
  EXPECT_TRUE(options->ActiveSelf());
  anim->Play("FilterOptionCloseAnim");
  Frames(14);
  EXPECT_FALSE(options->ActiveSelf());
}
