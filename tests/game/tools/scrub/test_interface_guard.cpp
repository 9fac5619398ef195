// A press over the interface starts nothing; when the interface goes while the finger is
// still down, the hold step runs (the model follows) and only the behaviours whose hold
// step sets the collider by the surface under the finger start working.
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/tools/HoverTool.h"
#include "game/tools/Squeegee.h"
#include "tests/game/tools/scrub/ScrubScene.h"

using namespace scrubtest;

namespace {

struct GuardCase {
  const Kind* Tool;
  bool WorksOnceUncovered;
};

class InterfaceGuard : public ScrubScene, public ::testing::WithParamInterface<GuardCase> {
 protected:
  void SetUp() override {
    // The interface is started on the finished scene and stopped before that scene is torn down,
    // so it never outlives the world it was given.
    ScrubScene::SetUp();
    rw::UI::Start(World);
  }
  void TearDown() override {
    rw::UI::Stop();
    ScrubScene::TearDown();
  }
  // The two tool families each have their own isHovering, so both types are tried. A tool of
  // neither type reports false, which fails the test.
  bool Hovering() {
    if (auto* h = dynamic_cast<HoverTool*>(&Tool())) return h->isHovering;
    if (auto* s = dynamic_cast<Squeegee*>(&Tool())) return s->isHovering;
    return false;
  }
};

TEST_P(InterfaceGuard, APressOverAPanelStartsNothing) {
  const GuardCase& c = GetParam();
  TakeKind(*c.Tool);
  rw::SceneObject* canvas = rw::UIFactory::Canvas("MainCanvas");
  rw::SceneObject* panel = rw::UIFactory::Panel(canvas, "Panel", {0, 0}, {0, 0}, {1600, 1200});
  Frames(2);
  // Counted after the tool is taken, so sounds started by that do not count against the press.
  const size_t voices = VoiceCount();
  Press(OnRug());
  HoldAt(OnRug(), 5);
  EXPECT_FALSE(ModelCollider()->Enabled()) << c.Tool->Prefab;
  EXPECT_TRUE(Hovering()) << c.Tool->Prefab << " still rests";
  EXPECT_EQ(VoiceCount(), voices) << c.Tool->Prefab << " is silent";
  const glm::vec3 before = Tool().ModelPosition();
  // The finger stays down while the panel goes, so no new press happens and whatever starts now
  // comes from the hold step alone.
  panel->SetActive(false);
  HoldAt(OnRug(), 30);
  EXPECT_EQ(ModelCollider()->Enabled(), c.WorksOnceUncovered) << c.Tool->Prefab;
  // OnRug lies at x = -2, so following the finger means a falling x, here by more than half a
  // unit.
  EXPECT_LT(Tool().ModelPosition().x, before.x - 0.5f) << c.Tool->Prefab << ": the model follows the finger";
}

INSTANTIATE_TEST_SUITE_P(Kinds, InterfaceGuard,
                         ::testing::Values(GuardCase{&BrushKind, true}, GuardCase{&BroomKind, true},
                                           GuardCase{&StrawKind, false}, GuardCase{&FoamKind, false},
                                           GuardCase{&WiperKind, true}, GuardCase{&PlasticKind, true},
                                           GuardCase{&MetalKind, true}),
                         [](const auto& p) {
                           std::string n = p.param.Tool->Prefab;
                           // Test names may not contain a slash, so "Tools/Brush" is cut to
                           // "Brush".
                           return n.substr(n.find('/') + 1);
                         });

}  // namespace
