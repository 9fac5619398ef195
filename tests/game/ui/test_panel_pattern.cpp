// The panel pattern: ShowUI returns the open panel or opens one from its template under
// the tagged root, keeping the template's own layout; a closed panel opens fresh.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/PanelPattern.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
// Tries the panel pattern on two small panels made for the purpose. Each keeps a static handle to
// its open copy and passes it to PanelPattern::ShowUI with a template name and a root tag. The
// fixture registers the templates after the base SetUp has made the canvas, and counts how often
// the sample one is built. With that count a test can tell a panel that was returned again from
// one that was newly made.
class SamplePanel : public rw::Component {
  RW_COMPONENT(SamplePanel)
  inline static rw::Handle<SamplePanel> instance;
  static SamplePanel* ShowUI() { return PanelPattern::ShowUI(instance, "SamplePanel", "MainCanvas"); }
  void Close() { PanelPattern::Close(*this); }
};
class TopPanel : public rw::Component {
  RW_COMPONENT(TopPanel)
  inline static rw::Handle<TopPanel> instance;
  // Names another root than SamplePanel does, so a canvas called "MainCanvas2" must exist before
  // this is called.
  static TopPanel* ShowUI() { return PanelPattern::ShowUI(instance, "TopPanel", "MainCanvas2"); }
};

struct PanelPatternTest : uitest::UiGameFixture {
  int Built = 0;
  void SetUp() override {
    UiGameFixture::SetUp();
    World.RegisterTemplate("SamplePanel", [this](rw::SceneObject& o) {
      // Goes up once for each copy made from the template, not for each call of ShowUI.
      ++Built;
      o.AddComponent<rw::RectTransform>()->Place({0, 0}, {40, 60}, {300, 200});
      o.AddComponent<SamplePanel>();
    });
    World.RegisterTemplate("TopPanel", [](rw::SceneObject& o) {
      o.AddComponent<rw::RectTransform>()->Fill();
      o.AddComponent<TopPanel>();
    });
    World.RegisterTemplate("Lookless", [](rw::SceneObject& o) { o.AddComponent<rw::RectTransform>(); });
  }
};
}  // namespace

TEST_F(PanelPatternTest, ShowUiTwiceReturnsTheSamePanel) {
  SamplePanel* a = SamplePanel::ShowUI();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SamplePanel::ShowUI(), a);
  EXPECT_EQ(Built, 1);
  EXPECT_EQ(SamplePanel::instance.Get(), a);
  EXPECT_EQ(World.FindObjectsOfType<SamplePanel>().size(), 1u);
}

TEST_F(PanelPatternTest, TheCopyHangsUnderItsRootWithTheTemplatesOwnLayout) {
  SamplePanel* p = SamplePanel::ShowUI();
  EXPECT_EQ(p->Object().Parent(), Canvas);
  auto* rt = p->Object().GetComponent<rw::RectTransform>();
  // The position and size given in the template must survive the move under the root.
  EXPECT_EQ(rt->AnchoredPosition, glm::vec2(40, 60));
  EXPECT_EQ(rt->SizeDelta, glm::vec2(300, 200));
  rw::UI::Layout(W, H);
  EXPECT_FLOAT_EQ(rt->ScreenRect().X, 40);
  EXPECT_FLOAT_EQ(rt->ScreenRect().Y, 60);
  rw::SceneObject* top = rw::UIFactory::Canvas("MainCanvas2", 1);
  EXPECT_EQ(TopPanel::ShowUI()->Object().Parent(), top);
}

TEST_F(PanelPatternTest, AClosedPanelOpensFreshEvenInTheSameFrame) {
  SamplePanel* a = SamplePanel::ShowUI();
  a->Close();
  // The handle must be empty at once, before any frame runs, or the next ShowUI would return the
  // closing panel.
  EXPECT_FALSE(SamplePanel::instance);
  SamplePanel* b = SamplePanel::ShowUI();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(Built, 2);
  Frame();
  // Counted after a frame, when the closed copy must be gone and only the new one left.
  EXPECT_EQ(World.FindObjectsOfType<SamplePanel>().size(), 1u);
  EXPECT_EQ(SamplePanel::ShowUI(), b);
}

TEST_F(PanelPatternTest, ASceneChangeTakesThePanelWithItsScene) {
  World.RegisterScene(0, "MainMenu", [] { rw::UIFactory::Canvas("MainCanvas"); });
  SamplePanel::ShowUI();
  World.LoadScene(0);
  Frame();
  EXPECT_FALSE(SamplePanel::instance);
  SamplePanel* again = SamplePanel::ShowUI();
  ASSERT_NE(again, nullptr);
  // Looked up by tag, because the scene change brings a canvas of its own and the fixture's
  // `Canvas` is the old one.
  EXPECT_EQ(again->Object().Parent(), World.FindWithTag("MainCanvas"));
}

TEST_F(PanelPatternTest, SetUpFaultsGiveNoPanelAndOneLogLine) {
  struct Case {
    std::function<void()> Break;
    const char* Line;
  } cases[] = {
      {[this] { World.Destroy(Canvas); }, "no interface root tagged 'MainCanvas'"},
      {[this] { World.RegisterTemplate("SamplePanel", [](rw::SceneObject&) {}); },
       "template 'SamplePanel' lacks the component"},
  };
  // The order of the cases matters: the template without its component stays registered, so a case
  // placed after it would meet that fault too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    c.Break();
    rw::LogCapture log;
    EXPECT_EQ(SamplePanel::ShowUI(), nullptr);
    EXPECT_TRUE(log.Contains(rw::LogLevel::Error, c.Line));
    EXPECT_FALSE(SamplePanel::instance);
    // Gives a half-made copy a frame to go away before the World is searched for leftovers.
    Frame();
    EXPECT_TRUE(World.FindObjectsOfType<SamplePanel>().empty());
    // The first case destroys the root; with a new one the second case can fail only because of
    // its template.
    Canvas = rw::UIFactory::Canvas("MainCanvas");
  }
  rw::LogCapture log;
  rw::Handle<SamplePanel> none;
  EXPECT_EQ(PanelPattern::ShowUI(none, "NoSuchPanel"), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "no template of that name"));
}
