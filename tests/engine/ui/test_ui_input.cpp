// The interface ray cast, pointer events and the controls, driven by scripted input.
#include <gtest/gtest.h>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugDump.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace rw;

namespace {
// Builds small interfaces under one canvas, feeds them scripted pointer, wheel and key input frame
// by frame, and checks hits, events, layout and the state of the controls. Sizes and offsets are
// given in canvas units, and at 1280x720 one unit is one pixel, so for elements anchored at the
// top left the pointer positions can be read off the numbers passed to the factory. Tests usually
// run a Frame after building or rearranging the tree, so that layout has placed everything before
// rectangles are measured or clicked.
struct UIInput : rwtest::UIFixture {
  SceneObject* Root = nullptr;
  void SetUp() override {
    // Must be set before the base SetUp, which reads it to decide whether to start the renderer.
    Draws = false;
    UIFixture::SetUp();
    Root = UIFactory::Canvas("MainCanvas");
  }
  // In pixels, not canvas units. The object must have a RectTransform, as the lookup is used
  // unchecked.
  UIRect RectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
};
}  // namespace

TEST_F(UIInput, RaycastListsElementsFrontToBackAndSkipsOptedOut) {
  Image* back = UIFactory::ImageBox(Root, "Back", {0, 0}, {0, 0}, {400, 400}, glm::vec4(1));
  Image* mid = UIFactory::ImageBox(&back->Object(), "Mid", {0, 0}, {0, 0}, {200, 200}, glm::vec4(1));
  // All three share their top-left corner, so (50, 50) lies in each of them and nesting alone
  // decides the order: a child is in front of its parent.
  UIFactory::ImageBox(&mid->Object(), "Front", {0, 0}, {0, 0}, {100, 100}, glm::vec4(1));
  Frame();
  auto hits = UI::RaycastAll({50, 50});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Object->Name(), "Front");
  EXPECT_EQ(hits[1].Object->Name(), "Mid");
  EXPECT_EQ(hits[2].Object->Name(), "Back");
  // Works without another frame and for this element alone: its child Front can still be hit,
  // which leaves Front and Back.
  mid->raycastTarget = false;
  hits = UI::RaycastAll({50, 50});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].Object->Name(), "Back");
  EXPECT_TRUE(UI::RaycastAll({600, 600}).empty());
  back->Object().SetActive(false);  // hides its children too
  Frame();
  EXPECT_TRUE(UI::RaycastAll({50, 50}).empty());
}

TEST_F(UIInput, PointerOverUIIsFalseOverABlockerAndTrueOverOtherElements) {
  Image* panel = UIFactory::ImageBox(Root, "Panel", {0, 0}, {0, 0}, {300, 300}, glm::vec4(1));
  // Covers x from 200 to 500 and so overlaps the panel, 0 to 300, between 200 and 300.
  Image* blocker = UIFactory::ImageBox(Root, "Blocker", {0, 0}, {200, 0}, {300, 300}, glm::vec4(1));
  // The lookup relies on the fixture having named layer 11 "Blockers".
  blocker->Object().SetLayer(Layers::FromName("Blockers"));
  Frame();
  EXPECT_TRUE(UI::IsPointerOverUI({100, 100}));   // panel only
  EXPECT_FALSE(UI::IsPointerOverUI({250, 100}));  // panel and blocker: the blocker wins
  EXPECT_FALSE(UI::IsPointerOverUI({400, 100}));  // blocker only
  EXPECT_FALSE(UI::IsPointerOverUI({900, 600}));  // nothing
  // An element that takes no hits cannot block either, so the panel under the same point counts
  // again.
  blocker->raycastTarget = false;
  EXPECT_TRUE(UI::IsPointerOverUI({250, 100}));
  (void)panel;
  MoveTo({100, 100});
  // Without an argument the current pointer position is used, here the one MoveTo has just set.
  EXPECT_TRUE(UI::IsPointerOverUI());
}

TEST_F(UIInput, AnchoredLayoutHoldsAtTwoWindowSizes) {
  SceneObject* corner = UIFactory::Element(Root, "TopRight", {1, 0}, {-20, 20}, {200, 100});
  SceneObject* bar = UIFactory::Element(Root, "BottomBar", {0.5f, 1}, {0, 0}, {0, 80});
  auto* brt = bar->GetComponent<RectTransform>();
  // With the anchors at both side edges, a width of 0 adds nothing to the parent's width, so the
  // bar spans the window. The pivot at the bottom makes its 80 units reach upwards from the lower
  // edge.
  brt->AnchorMin = {0, 1};
  brt->AnchorMax = {1, 1};
  brt->Pivot = {0.5f, 1};
  SceneObject* centre = UIFactory::Element(Root, "Centre", {0.5f, 0.5f}, {0, 0}, {400, 300});
  struct Case {
    int W, H;
    float Scale;
  };
  // Scale is relative to 1280x720: 1920 / 1280 and 1080 / 720 are both 1.5. The corner element
  // then ends 20 * 1.5 = 30 pixels from the right edge and is 200 * 1.5 = 300 wide.
  for (Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}, Case{640, 360, 0.5f}}) {
    Screen::SetSize(c.W, c.H);
    Frame();
    UIRect r = RectOf(corner);
    EXPECT_NEAR(r.X + r.W, c.W - 20 * c.Scale, 0.01) << c.W;
    EXPECT_NEAR(r.Y, 20 * c.Scale, 0.01) << c.W;
    EXPECT_NEAR(r.W, 200 * c.Scale, 0.01) << c.W;
    UIRect b = RectOf(bar);
    EXPECT_NEAR(b.W, c.W, 0.01);
    EXPECT_NEAR(b.Y + b.H, c.H, 0.01);
    EXPECT_NEAR(b.H, 80 * c.Scale, 0.01);
    UIRect m = RectOf(centre);
    EXPECT_NEAR(m.X + m.W / 2, c.W / 2.0f, 0.01);
    EXPECT_NEAR(m.Y + m.H / 2, c.H / 2.0f, 0.01);
  }
  // A window of another shape scales by the geometric mean of the two ratios.
  Screen::SetSize(1280, 1440);
  Frame();
  // The ratios are 1 and 2, so the scale is sqrt(1 * 2), about 1.414, and 400 units become about
  // 565.7 pixels.
  EXPECT_NEAR(RectOf(centre).W, 400 * std::sqrt(2.0f), 0.05);
}

TEST_F(UIInput, ButtonClicksOnlyWhenUsableAndReleasedOverIt) {
  Button* b = UIFactory::TextButton(Root, "Go", "Go", {0, 0}, {100, 100}, {200, 80});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Frame();
  glm::vec2 c = RectOf(&b->Object()).Center();
  Click(c);
  EXPECT_EQ(clicks, 1);
  // Pressed look while held.
  Press(c);
  // Feeds the button as still down for one more frame, so that the look is checked in the held
  // state.
  Frame([] { InputFeed::PointerButton(0, true); });
  EXPECT_TRUE(b->IsPressed());
  EXPECT_LT(b->targetGraphic->Tint.r, 0.9f);
  MoveTo({900, 600});  // slide off before release: no click
  Release();
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Click(c);
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_LT(b->targetGraphic->Tint.a, 1.0f);  // the unusable look
}

TEST_F(UIInput, ClicksOnTheLabelReachTheButtonBehind) {
  Button* b = UIFactory::TextButton(Root, "Go", "Go", {0, 0}, {100, 100}, {200, 80});
  // The lookup depends on the factory naming the label child "Text".
  Text* label = b->Object().FindChild("Text")->GetComponent<Text>();
  label->raycastTarget = true;  // the label is hit first and passes the click up
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Frame();
  Click(RectOf(&b->Object()).Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIInput, PointerEventsReachAnEventTrigger) {
  Image* img = UIFactory::ImageBox(Root, "Pad", {0, 0}, {200, 200}, {300, 300}, glm::vec4(1));
  auto* t = img->Object().AddComponent<EventTrigger>();
  std::vector<std::string> log;
  t->onPointerEnter.AddListener([&](const PointerEvent&) { log.push_back("enter"); });
  t->onPointerExit.AddListener([&](const PointerEvent&) { log.push_back("exit"); });
  t->onPointerDown.AddListener([&](const PointerEvent&) { log.push_back("down"); });
  t->onPointerUp.AddListener([&](const PointerEvent&) { log.push_back("up"); });
  t->onPointerClick.AddListener([&](const PointerEvent&) { log.push_back("click"); });
  t->onDrag.AddListener([&](const PointerEvent& e) { log.push_back("drag " + std::to_string(int(e.Delta.x))); });
  Frame();
  MoveTo({900, 600});
  MoveTo({300, 300});
  Click({300, 300});
  Press({300, 300});
  MoveTo({350, 300});
  Release();
  MoveTo({900, 600});
  // The first move lands off the pad, so "enter" comes from the second. The plain click gives
  // down, up and click. The second press then moves 350 - 300 = 50 pixels, which makes it a drag,
  // and its release sends "up" without a click although the pointer is still over the pad.
  std::vector<std::string> want{"enter", "down", "up", "click", "down", "drag 50", "up", "exit"};
  EXPECT_EQ(log, want);
}

TEST_F(UIInput, SliderFollowsThePointerAndReportsCodeChangesToo) {
  Slider* s = UIFactory::MakeSlider(Root, "Volume", {0, 0}, {100, 100}, {400, 40});
  s->minValue = 0;
  s->maxValue = 10;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Frame();
  // The slider starts at x = 100 and is 400 long: (200 - 100) / 400 = 0.25, and 0.25 of the range
  // 0 to 10 is 2.5. The press alone sets the value, before the pointer moves.
  Press({200, 120});  // a quarter of the way along
  EXPECT_NEAR(s->value, 2.5f, 0.05f);
  MoveTo({300, 120});
  MoveTo({1000, 120});  // beyond the end: clamped
  Release();
  EXPECT_FLOAT_EQ(s->value, 10);
  s->wholeNumbers = true;
  s->value = 3.4f;  // from code: reported on the next pass, rounded
  Frame();
  EXPECT_FLOAT_EQ(s->value, 3);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 3);
  // The fill reaches the value.
  const UIRect& fill = s->fillRect->ScreenRect();
  const UIRect& area = s->fillRect->Object().Parent()->GetComponent<RectTransform>()->ScreenRect();
  // Value 3 in the range 0 to 10 is 0.3 of the fill's parent, the area a full slider would cover.
  EXPECT_NEAR(fill.W, area.W * 0.3f, 0.5f);
}

TEST_F(UIInput, ToggleFlipsOnClickAndHidesItsCheckMark) {
  Toggle* t = UIFactory::MakeToggle(Root, "Music", "Music", {0, 0}, {100, 100}, true);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  Frame();
  EXPECT_TRUE(seen.empty());  // its starting state is no change
  EXPECT_TRUE(t->graphic->Enabled());
  Click(RectOf(&t->Object()).Center());
  EXPECT_FALSE(t->isOn);
  Frame();
  EXPECT_FALSE(t->graphic->Enabled());
  // Exactly one report, carrying the new state: the frame run after the click must not send it
  // again.
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(UIInput, InputFieldTakesTypingWhileFocusedAndEndsOnReturn) {
  InputField* f = UIFactory::MakeInputField(Root, "Name", "Your name", {0, 0}, {100, 100}, {400, 64});
  f->characterLimit = 8;
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  Frame();
  EXPECT_TRUE(f->placeholder->Enabled());
  Frame([] { InputFeed::Text("ignored"); });  // not focused yet
  EXPECT_EQ(f->text, "");
  Click(RectOf(&f->Object()).Center());
  EXPECT_TRUE(f->isFocused());
  Frame([] { InputFeed::Text("Ada Lovelace"); });
  // Text over the limit is cut, not refused as a whole: the first 8 of the 12 characters stay, the
  // space included.
  EXPECT_EQ(f->text, "Ada Love");  // the limit
  // One key press removes one character; the release in the next frame must not remove another.
  Frame([] { InputFeed::Key("Backspace", true); });
  Frame([] { InputFeed::Key("Backspace", false); });
  EXPECT_EQ(f->text, "Ada Lov");
  Frame([] { InputFeed::Key("Return", true); });
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "Ada Lov");
  EXPECT_EQ(f->textComponent->text, "Ada Lov");
  // Numbers only.
  f->contentType = InputContentType::IntegerNumber;
  // Emptied from code, so that the result below consists of typed characters alone.
  f->text.clear();
  Click(RectOf(&f->Object()).Center());
  Frame([] { InputFeed::Text("-12a3.5"); });
  // Each character is filtered on its own: the letter and the dot are dropped while the digits
  // after them are kept. The five that remain fit the limit of 8 still set from above.
  EXPECT_EQ(f->text, "-1235");
  Click({1000, 600});  // a press elsewhere ends the edit
  EXPECT_FALSE(f->isFocused());
}

TEST_F(UIInput, RowsFromATemplateStackInAScrollViewThatDragsAndWheels) {
  World.RegisterTemplate("Row", [](SceneObject& o) {
    // The width of 0 does not matter, because the content's layout group stretches each row to its
    // own width; the height of 60 is kept.
    o.AddComponent<RectTransform>()->SizeDelta = {0, 60};
    o.AddComponent<Image>()->color = UIStyle::Cream;
    UIFactory::Label(&o, "Label", "row", 24);
  });
  ScrollRect* sv = UIFactory::MakeScrollView(Root, "List", {0, 0}, {100, 100}, {400, 316}, 10);
  SceneObject* content = &sv->content->Object();
  for (int i = 0; i < 10; ++i) {
    SceneObject* row = World.InstantiateTemplate("Row", content);
    row->SetName("Row" + std::to_string(i));
    row->FindChild("Label")->GetComponent<Text>()->text = "Row " + std::to_string(i);
  }
  Frames(2);
  UIRect c = RectOf(content);
  // Ten rows of 60 and nine gaps of 10, the spacing passed to MakeScrollView, make 690. From one
  // row to the next it is 60 + 10 = 70.
  EXPECT_NEAR(c.H, 10 * 60 + 9 * 10, 0.01);  // fitted to its rows
  UIRect r0 = RectOf(content->FindChild("Row0")), r1 = RectOf(content->FindChild("Row1"));
  EXPECT_NEAR(r1.Y - r0.Y, 70, 0.01);
  EXPECT_NEAR(r0.W, 400 - 16, 0.01);  // rows take the content's width
  UIRect vp = RectOf(sv->viewport->ObjectPtr());
  EXPECT_NEAR(r0.Y, vp.Y, 0.01);
  // 1 is the top of the list and 0 the bottom, the opposite direction to screen y.
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // Rows outside the viewport are clipped away from hits.
  EXPECT_TRUE(UI::RaycastAll({200, r0.Y + 7 * 70 + 30}).empty() ||
              UI::RaycastAll({200, r0.Y + 7 * 70 + 30})[0].Object->Name() != "Row7");
  // Wheel down moves the content up.
  MoveTo({300, 250});
  Frame([] { InputFeed::Scroll({0, -2}); });
  Frames(2);
  // A wheel movement of 2 shifts the content by 80 pixels, and up the screen means a smaller Y.
  EXPECT_NEAR(RectOf(content).Y, c.Y - 80, 0.5);
  // A drag up past the end stops at the bottom.
  Press({300, 350});
  MoveTo({300, 250});
  MoveTo({300, -900});
  Release();
  Frames(3);
  // The two bottom edges meet, so no gap opens under the last row however far the pointer goes.
  EXPECT_NEAR(RectOf(content).Y + RectOf(content).H, vp.Y + vp.H, 0.5);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-3);
  // A button in a row is still clickable when not dragged.
  Button* b = content->FindChild("Row9")->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Frame();
  // Row9 is in view only because the list has just been dragged to its end. From the top it would
  // start 9 * 70 = 630 pixels down, outside the viewport, and the click would miss it.
  Click(RectOf(&b->Object()).Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIInput, HorizontalAndGridGroupsPlaceChildrenInOrder) {
  SceneObject* row = UIFactory::Element(Root, "Row", {0, 0}, {0, 0}, {1000, 100});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 20;
  h->padding = {10, 0, 0, 0};
  for (int i = 0; i < 3; ++i) UIFactory::Element(row, "C" + std::to_string(i), {0, 0}, {0, 0}, {100, 50});
  row->FindChild("C1")->SetActive(false);  // hidden children take no place
  SceneObject* grid = UIFactory::Element(Root, "Grid", {0, 0}, {0, 200}, {350, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 10};
  for (int i = 0; i < 5; ++i) UIFactory::Element(grid, "G" + std::to_string(i), {0, 0}, {0, 0}, {1, 1});
  Frame();
  EXPECT_NEAR(RectOf(row->FindChild("C0")).X, 10, 0.01);
  // Left padding 10, C0 100 wide and a gap of 20 give 130. If the hidden C1 still took a place, C2
  // would be at 250.
  EXPECT_NEAR(RectOf(row->FindChild("C2")).X, 130, 0.01);
  EXPECT_NEAR(RectOf(row->FindChild("C2")).H, 100, 0.01);  // controls the height
  // Three columns of 100 fit in 350.
  UIRect g3 = RectOf(grid->FindChild("G3")), g4 = RectOf(grid->FindChild("G4"));
  // Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would need 430. G3 therefore opens the
  // second row, at y = 200 + 80 + 10 = 290, and G4 follows at x = 100 + 10 = 110.
  EXPECT_NEAR(g3.X, 0, 0.01);
  EXPECT_NEAR(g3.Y, 290, 0.01);
  EXPECT_NEAR(g4.X, 110, 0.01);
  // The cell size replaces the child's own 1x1.
  EXPECT_NEAR(g4.W, 100, 0.01);
}

TEST_F(UIInput, ScriptClickFindsAnElementByPathAndTheDumpListsPanels) {
  SceneObject* panel = UIFactory::Panel(Root, "EndPanel", {0.5f, 0.5f}, {0, 0}, {600, 400});
  Button* b = UIFactory::TextButton(panel, "EndButton", "End", {0.5f, 1}, {0, -60});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  UIFactory::Panel(Root, "Hidden", {0, 0}, {0, 0}, {10, 10})->SetActive(false);
  Frame();
  auto r = ScreenLocator::Locate(b->Object());
  ASSERT_TRUE(r);
  // The driver advances through the test's own Frame, so scripted input reaches the same World and
  // the same widgets.
  ScriptDriver driver("inline", 1.0f / 60.0f, [&](const std::function<void()>& feed) {
    Frame(feed);
    return true;
  });
  // The results used here are 0 for a script that passes, 1 for an expectation that does not hold
  // and 2 for a click whose element is not shown.
  EXPECT_EQ(driver.RunText("click MainCanvas/EndPanel/EndButton\n"), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(driver.RunText("expect /panels contains \"EndPanel\"\n"), 0);
  // An inactive panel is left out of the dump, so this expectation has to fail and 1 is the wanted
  // result.
  EXPECT_EQ(driver.RunText("expect /panels contains \"Hidden\"\n"), 1);
  panel->SetActive(false);
  EXPECT_EQ(driver.RunText("click MainCanvas/EndPanel/EndButton\n"), 2);  // not shown: no element there
}

TEST_F(UIInput, CanvasGroupStopsHitsAndClicksOfItsSubtree) {
  SceneObject* panel = UIFactory::Panel(Root, "Popup", {0, 0}, {0, 0}, {400, 300});
  Button* b = UIFactory::TextButton(panel, "Ok", "OK", {0, 0}, {50, 50}, {200, 80});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  auto* group = panel->AddComponent<CanvasGroup>();
  Frame();
  glm::vec2 c = RectOf(&b->Object()).Center();
  group->interactable = false;
  Frame();
  Click(c);
  EXPECT_EQ(clicks, 0);
  // IsInteractable takes the group above into account as well as the button's own flag.
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_TRUE(b->interactable);  // the button's own flag is left alone
  group->interactable = true;
  // Unlike interactable, this takes the whole group out of the ray cast, the panel itself
  // included, so the click finds nothing at all.
  group->blocksRaycasts = false;
  Frame();
  EXPECT_TRUE(UI::RaycastAll(c).empty());
  Click(c);
  EXPECT_EQ(clicks, 0);
  group->blocksRaycasts = true;
  Frame();
  Click(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIInput, TextStillDrawsAfterTheGlyphSpaceRunsOut) {
  // Many window sizes mean many pixel sizes of the same glyphs; when the atlas has no
  // room left the glyphs are dropped and made again, instead of text vanishing.
  Text* t = UIFactory::Label(Root, "Label", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 20);
  t->wrap = false;
  LogCapture log;
  DrawList2D list;
  // Sizes 20, 27, 34 and so on each need new glyph images, which fills the atlas step by step. The
  // loop ends at the log message or, if that never comes, at size 400; the assertion after it
  // tells the two apart.
  for (int size = 20; size < 400 && !log.Contains("glyph space used up"); size += 7) {
    t->fontSize = static_cast<float>(size);
    UI::Layout(1280, 720);
    list.Clear();
    UI::BuildDrawList(list);
  }
  ASSERT_TRUE(log.Contains("glyph space used up")) << "the atlas never filled";
  t->fontSize = 30;
  UI::Layout(1280, 720);
  // Emptied so that the count below covers this one build and no earlier size.
  list.Clear();
  UI::BuildDrawList(list);
  // 26 + 26 + 10 = 62 characters, each drawn as a quad of 4 vertices; a missing glyph would lower
  // the count.
  EXPECT_EQ(list.Vertices.size(), 62u * 4);  // every glyph drawn
}

TEST_F(UIInput, HorizontalListScrollsSidewaysAndPasswordsShowStars) {
  ScrollRect* sv = UIFactory::MakeScrollView(Root, "Tools", {0, 0}, {0, 0}, {516, 116});
  sv->horizontal = true;
  sv->vertical = false;
  SceneObject* content = &sv->content->Object();
  // The group the factory added has to go, or it would place the same children as the horizontal
  // one added below.
  Destroy(content->GetComponent<VerticalLayoutGroup>());
  auto* crt = content->GetComponent<RectTransform>();
  // Fixed to the left edge and stretched from top to bottom, which leaves the width free to follow
  // the children.
  crt->AnchorMin = {0, 0};
  crt->AnchorMax = {0, 1};
  crt->Pivot = {0, 0.5f};
  auto* h = content->AddComponent<HorizontalLayoutGroup>();
  // Makes the content as wide as its children, 10 * 100 = 1000, so that a list 516 wide has
  // something to scroll.
  h->fitContent = true;
  for (int i = 0; i < 10; ++i)
    UIFactory::ImageBox(content, "Tool" + std::to_string(i), {0, 0}, {0, 0}, {100, 100}, glm::vec4(1));
  Frames(3);
  EXPECT_NEAR(RectOf(content).W, 1000, 0.01);
  float x0 = RectOf(content).X;
  MoveTo({250, 58});
  Frame([] { InputFeed::Scroll({0, -1}); });  // the wheel scrolls a sideways list sideways
  Frames(2);
  EXPECT_LT(RectOf(content).X, x0 - 10);
  Press({400, 58});
  MoveTo({200, 58});
  MoveTo({-2000, 58});
  Release();
  Frames(3);
  const UIRect vp = RectOf(sv->viewport->ObjectPtr());
  // The drag goes far past the end, yet the content stops where its right edge meets the
  // viewport's.
  EXPECT_NEAR(RectOf(content).X + RectOf(content).W, vp.X + vp.W, 0.5);

  InputField* pin = UIFactory::MakeInputField(Root, "Pin", "PIN", {0, 0}, {600, 300}, {300, 60});
  pin->contentType = InputContentType::Password;
  pin->text = "secret";
  Frame();
  // The stars, one for each of the six characters, are in the label that shows the text.
  EXPECT_EQ(pin->textComponent->text, "******");
}

TEST_F(UIInput, AnElementMovesToAnotherElementsScreenPosition) {
  Screen::SetSize(1920, 1080);  // scale 1.5: canvas units and pixels differ
  SceneObject* from = UIFactory::Element(Root, "CoinsPos1", {0.5f, 0.5f}, {0, 0}, {10, 10});
  SceneObject* panel = UIFactory::Element(Root, "Bar", {1, 0}, {-100, 50}, {200, 80});
  SceneObject* to = UIFactory::Element(panel, "CoinsPos2", {0, 0.5f}, {20, 0}, {10, 10});
  SceneObject* coin = UIFactory::Element(Root, "Coin", {0, 0}, {0, 0}, {30, 30});
  Frame();
  auto* c = coin->GetComponent<RectTransform>();
  glm::vec2 a = from->GetComponent<RectTransform>()->ScreenPosition();
  glm::vec2 b = to->GetComponent<RectTransform>()->ScreenPosition();
  // The middle of 1920 in pixels; in canvas units it would be 640.
  EXPECT_NEAR(a.x, 960, 0.01);
  for (float t : {0.0f, 0.5f, 1.0f}) {
    // The end points are in pixels, so they can be mixed although the two elements have different
    // parents and anchors. Setting the position has to allow for the scale of 1.5 and the coin's
    // own anchor, and the frame after it shows that layout keeps the result.
    c->SetScreenPosition(glm::mix(a, b, t));
    Frame();
    EXPECT_NEAR(c->ScreenPosition().x, glm::mix(a, b, t).x, 0.01) << t;
    EXPECT_NEAR(c->ScreenPosition().y, glm::mix(a, b, t).y, 0.01) << t;
  }
  Screen::SetSize(1280, 720);
}
