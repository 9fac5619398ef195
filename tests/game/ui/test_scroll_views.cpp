// The two drag-scroll views: the flat list (against the pointer, clamped to its viewport,
// the wheel, missing parts) and the 3D row (follows the drag, glides, clamped to L/2).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "game/ui/CustomScrollView.h"
#include "game/ui/Scrollable3DView.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
// Drives the flat list through the input feed, so presses, drags and wheel turns take the same way
// in as real input. The view covers x 100 to 500 and y 100 to 400, and the tests pick their
// pointer positions by that.
struct FlatScroll : uitest::UiGameFixture {
  CustomScrollView* View = nullptr;
  rw::RectTransform* Content = nullptr;
  // A 400x300 view at (100, 100) over content of `size` canvas units.
  void Make(glm::vec2 size) {
    rw::SceneObject* list = rw::UIFactory::Element(Canvas, "List", {0, 0}, {100, 100}, {400, 300});
    rw::SceneObject* vp = rw::UIFactory::Element(list, "Viewport", {0, 0}, {0, 0}, {0, 0});
    // Filling the list gives the viewport, created with no size, the 400x300 that the clamping
    // works against.
    vp->GetComponent<rw::RectTransform>()->Fill();
    vp->AddComponent<rw::RectMask>();
    rw::Image* c = rw::UIFactory::ImageBox(vp, "Content", {0, 0}, {0, 0}, size, {1, 1, 1, 1});
    Content = c->Object().GetComponent<rw::RectTransform>();
    View = list->AddComponent<CustomScrollView>();
    View->content.Reset(Content);
    View->viewport.Reset(vp->GetComponent<rw::RectTransform>());
    Frame();
  }
  // Presses at `from`, starts a drag, then moves by `by` pixels and releases.
  void Drag(glm::vec2 from, glm::vec2 by, bool takes = true) {
    // The press gets a frame of its own, so that the button is already down when the movement that
    // starts the drag arrives.
    Frame([&] {
      rw::InputFeed::PointerMove(from);
      rw::InputFeed::PointerButton(0, true);
    });
    // These 12 pixels are not added to the content's movement: at sensitivity 2 a `by` of 50 ends
    // at -100 below, not at -124. Expected positions can therefore be worked out from `by` alone.
    const glm::vec2 started = from + glm::vec2(0, 12);  // past the drag threshold
    Frame([&] { rw::InputFeed::PointerMove(started); });
    EXPECT_EQ(View->isDragging, takes);
    Frame([&] { rw::InputFeed::PointerMove(started + by); });
    Frame([] { rw::InputFeed::PointerButton(0, false); });
    EXPECT_FALSE(View->isDragging);
  }
  void Wheel(glm::vec2 at, float w) {
    // Position and wheel arrive in one frame, and no button is involved: where the pointer stands
    // decides whether the view reacts.
    Frame([&] {
      rw::InputFeed::PointerMove(at);
      rw::InputFeed::Scroll({0, w});
    });
  }
};
}  // namespace

// The lowest position is viewport minus content, 300 - 900 = -600. At sensitivity 2 the second
// drag asks for -100 - 2000 and is held there, and the third asks for -600 + 2000 and is held at
// 0. Both widths are 400, which leaves no sideways travel.
TEST_F(FlatScroll, DraggingMovesTheContentAgainstThePointerWithinTheViewport) {
  Make({400, 900});
  View->scrollSensitivity = 2;
  Drag({300, 200}, {0, 50});
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, -100);
  Drag({300, 200}, {0, 1000});
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, -600) << "held at viewport minus content";
  Drag({300, 200}, {0, -1000});
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, 0);
  // Not wider than the viewport: sideways drags leave it alone.
  Drag({300, 200}, {-80, 0});
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.x, 0);
}

// Viewport minus content is positive here, 100 on both axes, so the usual limits would be crossed.
// Zero has to win both when the clamp is called directly and after a drag.
TEST_F(FlatScroll, ContentSmallerThanTheViewportRestsAtZero) {
  Make({300, 200});
  Content->AnchoredPosition = {-50, -40};
  View->ClampContentPosition();
  EXPECT_EQ(Content->AnchoredPosition, glm::vec2(0, 0));
  Drag({200, 150}, {-60, 60});
  EXPECT_EQ(Content->AnchoredPosition, glm::vec2(0, 0));
}

// One wheel step moves 10 units times the sensitivity: 2 x 3 x 10 = 60. Turning back by 5 asks for
// -60 + 150 = 90 and is held at 0.
TEST_F(FlatScroll, TheWheelMovesTheContentUpOverTheViewOnly) {
  Make({400, 900});
  View->scrollSensitivity = 3;
  Wheel({300, 200}, 2);
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, -60);
  Wheel({700, 200}, 2);  // beside the view
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, -60);
  Wheel({300, 200}, -5);
  EXPECT_FLOAT_EQ(Content->AnchoredPosition.y, 0);
}

TEST_F(FlatScroll, AViewWithoutContentSaysSoOnceAndIgnoresDrags) {
  rw::LogCapture log;
  rw::SceneObject* list =
      rw::UIFactory::ImageBox(Canvas, "Broken", {0, 0}, {100, 100}, {400, 300}, {1, 1, 1, 1})->ObjectPtr();
  View = list->AddComponent<CustomScrollView>();
  EXPECT_EQ(log.Count("Content or Viewport is not assigned in the inspector!"), 1);
  Frame();
  // With parts missing, isDragging must stay false even past the threshold, and neither the frames
  // nor the drag may repeat the message.
  Drag({300, 200}, {0, 50}, false);
  EXPECT_EQ(log.Count("Content or Viewport is not assigned in the inspector!"), 1);
}

namespace {
struct RowScroll : uitest::UiGameFixture {
  Scrollable3DView* View = nullptr;
  rw::SceneObject* Row = nullptr;
  void Make(int items, float startX = 0) {
    Row = World.CreateObject("Row");
    Row->GetTransform().LocalPosition = {startX, 1, 0};
    for (int i = 0; i < items; ++i) World.CreateObject("Item" + std::to_string(i), Row);
    // The content is assigned inside the creation callback because the first test reads the target
    // right after Make, with no frame in between.
    View = World
               .CreateObject("RowView", nullptr,
                             [&](rw::SceneObject& o) { o.AddComponent<Scrollable3DView>()->content.Reset(Row); })
               ->GetComponent<Scrollable3DView>();
  }
  float X() const { return Row->GetTransform().LocalPosition.x; }
  // Calls the drag handlers directly, one movement per frame. No frame runs after OnEndDrag, so a
  // test can read position and velocity before the glide begins.
  void Swipe(float pixelsPerFrame, int frames) {
    rw::PointerEvent e;
    View->OnBeginDrag(e);
    for (int i = 0; i < frames; ++i) {
      e.Delta = {pixelsPerFrame, 0};
      View->OnDrag(e);
      Frame();
    }
    View->OnEndDrag(e);
  }
};
}  // namespace

TEST_F(RowScroll, CreatedWithItsTargetAtTheContentsPlace) {
  Make(6, 1.25f);
  EXPECT_EQ(View->targetPosition, glm::vec3(1.25f, 1, 0));
}

// The three expected limits fit items minus 2.5. The long swipes overshoot on both sides, and the
// 30 frames between them show that the leftover glide does not push the row past its limit either.
TEST_F(RowScroll, TheRowStaysWithinHalfItsTravel) {
  struct Case {
    int Items;
    float Half;
  } cases[] = {{5, 2.5f}, {10, 7.5f}, {3, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Items);
    Make(c.Items);
    EXPECT_FLOAT_EQ(View->Limit(), c.Half);
    Swipe(400, 3);  // 40 units right at 10 pixels a unit
    EXPECT_FLOAT_EQ(X(), c.Half);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), c.Half);
    Swipe(-400, 3);
    EXPECT_FLOAT_EQ(X(), -c.Half);
    World.Destroy(&View->Object());
    World.Destroy(Row);
    Frame();
  }
}

// Two items would give 2 - 2.5 = -0.5 by the pattern of the cases above, so the limit is held at
// 0. A negative one would put the left bound to the right of the right one.
TEST_F(RowScroll, ARowTooShortToScrollRestsAtItsMiddle) {
  Make(2, 0.3f);
  EXPECT_FLOAT_EQ(View->Limit(), 0);
  Frame();
  EXPECT_FLOAT_EQ(X(), 0);
  Frame();
  EXPECT_FLOAT_EQ(X(), 0) << "no jumping between crossed limits";
}

TEST_F(RowScroll, TheRowFollowsTheDragThenGlidesAndSlowsDown) {
  Make(20);
  Swipe(10, 5);  // 1 unit a frame
  EXPECT_NEAR(X(), 5, 1e-4);
  EXPECT_NEAR(View->velocity, 1, 1e-6);
  Frame();
  const float v1 = View->velocity;
  EXPECT_LT(v1, 1);
  // Velocity is multiplied by 0.865 ten times a second, which is about 0.976 for one frame of 1/60
  // s. From 1 it drops under 0.01 after roughly 190 frames, well inside the 600 that follow.
  EXPECT_NEAR(v1, std::pow(1 - 0.135f, 10.0f / 60.0f), 1e-4);
  EXPECT_GT(View->targetPosition.x, 5);
  Frames(600);
  const float rest = X();
  EXPECT_GT(rest, 5);
  EXPECT_LE(std::abs(View->velocity), 0.01f);
  Frames(60);
  EXPECT_NEAR(X(), rest, 1e-3) << "it comes to rest";
}

TEST_F(RowScroll, ASwipeMovesTheRowAsFarAtAnyWindowSize) {
  rw::Screen::SetSize(1920, 1080);
  Make(20);
  Swipe(15, 4);  // 15 pixels at 1080 lines are 10 reference pixels
  EXPECT_NEAR(X(), 4, 1e-4);
}
