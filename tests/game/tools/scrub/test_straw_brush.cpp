// The straw brush throws a dust puff only while it moves over the rug, at most one per
// `Delay` of frames in which the pointer ray hit something; each puff is gone a second
// later.
#include "game/tools/StrawBrushTool.h"
#include "tests/game/tools/scrub/ScrubScene.h"

using namespace scrubtest;

namespace {

struct PuffCase {
  const char* Name;
  float Delay;
  int HeldFrames;  // press frame included, the finger sweeping along the rug
  int Puffs;
};

class StrawPuffs : public ScrubScene, public ::testing::WithParamInterface<PuffCase> {
 protected:
  int LivePuffs() {
    int n = 0;
    for (rw::SceneObject* o : World.Roots()) n += o->Name() == "Effects/DustPuff" ? 1 : 0;
    return n;
  }
  int Made = 0;
  // Counts the puffs made in each frame (a puff lives a second, so count new ones).
  void CountingFrame(glm::vec2 p) {
    const int before = LivePuffs();
    MoveTo(p);
    if (LivePuffs() > before) Made += LivePuffs() - before;
  }
};

TEST_P(StrawPuffs, OnePuffPerDelayWhileMovingOverTheRug) {
  const PuffCase& c = GetParam();
  auto* straw = TakeKind<StrawBrushTool>(StrawKind);
  ASSERT_NE(straw, nullptr);
  straw->Delay = c.Delay;
  Frames(30);
  Press(OnRug(-2.8f));
  Made = LivePuffs();
  for (int i = 1; i < c.HeldFrames; ++i) CountingFrame(OnRug(-2.8f + 0.09f * static_cast<float>(i)));
  EXPECT_EQ(Made, c.Puffs) << c.Name;
}

// Frames per puff: the first whole frame count whose time reaches the delay.
INSTANTIATE_TEST_SUITE_P(Delays, StrawPuffs,
                         ::testing::Values(PuffCase{"every_third_frame", 0.045f, 60, 20},
                                           PuffCase{"every_thirteenth_frame", 0.21f, 60, 4},
                                           PuffCase{"one_in_a_second", 0.55f, 60, 1},
                                           PuffCase{"none_before_the_delay", 0.55f, 32, 0}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(StrawPuffs, HoldingStillOrMovingOverTheFloorMakesNoPuff) {
  auto* straw = TakeKind<StrawBrushTool>(StrawKind);
  straw->Delay = 0.1f;
  Press(OnRug());
  HoldAt(OnRug(), 120);  // the model settles under the finger
  Made = 0;
  for (int i = 0; i < 120; ++i) CountingFrame(OnRug());
  EXPECT_EQ(Made, 0) << "holding still";
  for (int i = 0; i < 120; ++i) CountingFrame(OnFloor(-2.5f + 0.04f * static_cast<float>(i)));
  EXPECT_EQ(Made, 0) << "moving over the floor";
  EXPECT_TRUE(ModelCollider()->Enabled()) << "the straw brush works wherever the finger is";
}

TEST_F(StrawPuffs, APuffStartsUnderTheStrawAndIsGoneASecondLater) {
  auto* straw = TakeKind<StrawBrushTool>(StrawKind);
  straw->Delay = 5;
  Press(OnRug(-1));
  int i = 0;
  while (LivePuffs() == 0 && i < 400) MoveTo(OnRug(-1 + 0.01f * static_cast<float>(++i)));
  ASSERT_EQ(LivePuffs(), 1);
  rw::SceneObject* puff = nullptr;
  for (rw::SceneObject* o : World.Roots())
    if (o->Name() == "Effects/DustPuff") puff = o;
  const glm::vec3 at = puff->GetTransform().Position();
  EXPECT_NEAR(at.y, straw->ModelPosition().y - 0.3f, 0.05f);
  EXPECT_NEAR(at.x, -2.0f, 0.05f);
  rw::Handle<rw::SceneObject> handle(puff);
  Release();
  Frames(55);
  EXPECT_TRUE(handle) << "still there before its second is up";
  Frames(10);
  EXPECT_FALSE(handle) << "gone after a second";
}

}  // namespace
