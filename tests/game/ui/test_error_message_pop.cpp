// The message popup: each kind's message, timer and buttons, the stacking rule, and the
// session seams that raise it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
// Raises popups by kind number and runs them through the fixture's frames, taps and recorded
// seams. A popup gets its number from ShowUI, picks its message on the next frame, and then waits
// for its timer or a button. Tests that look at a message therefore run a frame first. Where a
// popup may close, they hold it by a handle, which turns empty when the popup goes, and not by a
// bare pointer.
struct MessagePopup : uitest::UiGameFixture {
  // A popup of `kind` that has had its first frame (and so shows itself).
  ErrorMessagePOP* Show(int kind) {
    ErrorMessagePOP* p = ErrorMessagePOP::ShowUI(kind);
    EXPECT_NE(p, nullptr);
    Frame();
    return p;
  }
  // Searches only under the message now showing, because several kinds use the same button names,
  // such as OkButton in 6 and 7. The popup must have had its first frame, since ShownKind is -1
  // until then.
  rw::SceneObject& Button(ErrorMessagePOP& p, const std::string& name) {
    rw::SceneObject* b = p.Message(p.ShownKind())->FindDescendant(name);
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  // Counts popups in the World, because `instance` follows only the newest one.
  int OpenCount() { return static_cast<int>(World.FindObjectsOfType<ErrorMessagePOP>().size()); }
};

struct KindCase {
  int Kind;
  const char* Message;
  float ClosesAfter;  // 0: stays
};
// Kinds 5, 6, 8 and 9 have no timer and wait for the player; the others close by themselves.
const KindCase Kinds[] = {
    {0, "NotEnoughCusMsg", 1.5f},       {1, "NotEnoughLevelMsg", 2}, {2, "NotEnoughLevelForCityMsg", 2},
    {3, "NotCarpetsCleanedYet", 2},     {4, "NotEnoughCoins", 2},    {5, "LeaderBoardActive", 0},
    {6, "LeaderBoardActiveDetails", 0}, {7, "GameEndWarning", 4},    {8, "AreSureWantToEnd", 0},
    {9, "NotEnoughWater", 0},           {10, "NoEnoughtAmount", 4},
};
}  // namespace

TEST_F(MessagePopup, EachKindShowsOnlyItsMessageAndClosesOnItsTimer) {
  for (const KindCase& c : Kinds) {
    SCOPED_TRACE(c.Kind);
    rw::Handle<ErrorMessagePOP> p(ErrorMessagePOP::ShowUI(c.Kind));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->errorID, c.Kind);
    // Nothing shows before the popup's first frame: the caller may still set lvlRequired.
    EXPECT_EQ(p->ShownKind(), -1);
    Frame();
    EXPECT_EQ(p->ShownKind(), c.Kind);
    ASSERT_NE(p->Message(c.Kind), nullptr);
    EXPECT_EQ(p->Message(c.Kind)->Name(), c.Message);
    for (int other = 0; other < ErrorMessagePOP::KindCount; ++other)
      if (other != c.Kind) {
        EXPECT_FALSE(p->Message(other)->ActiveSelf()) << other;
      }
    EXPECT_FLOAT_EQ(p->timetoDestroy, c.ClosesAfter);
    if (c.ClosesAfter > 0) {
      // Brackets the closing time: kind 0, with 1.5 s, must still be open after 1.4 s and gone
      // after 1.55 s.
      Seconds(c.ClosesAfter - 0.1f);
      EXPECT_TRUE(p) << "closed early";
      Seconds(0.15f);
      EXPECT_FALSE(p) << "still open after its time";
    } else {
      Seconds(10);
      ASSERT_TRUE(p) << "a question must wait for the player";
      p->Goback();
      EXPECT_FALSE(p);
    }
    Frame();
  }
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(MessagePopup, KindOneNamesTheRequiredLevelOnlyWhenGivenOne) {
  ErrorMessagePOP* given = ErrorMessagePOP::ShowUI(1);
  // ShowUI has already returned, but the message is written on the first frame, so a level set
  // before that frame still reaches the text.
  given->lvlRequired = 7;  // set by the house in the same frame
  ErrorMessagePOP* left = ErrorMessagePOP::ShowUI(1);
  Frame();
  auto text = [](ErrorMessagePOP* p) {
    return p->Message(1)->GetTransform().Child(0)->Object().GetComponent<rw::Text>()->text;
  };
  EXPECT_EQ(text(given),
            "Not Enough Reputation to accept this task. Minimum required Reputation level for this house is 7.");
  // 99 is the value of a level nobody set; with it the sentence about the minimum level is left
  // out.
  EXPECT_EQ(left->lvlRequired, 99);
  EXPECT_EQ(text(left), "Not Enough Reputation to accept this task.");
}

TEST_F(MessagePopup, ShowUiAlwaysStacksANewPopupAndInstanceIsTheNewest) {
  ErrorMessagePOP* first = ErrorMessagePOP::ShowUI(8);
  ErrorMessagePOP* second = ErrorMessagePOP::ShowUI(4);
  ASSERT_NE(first, second);
  EXPECT_EQ(ErrorMessagePOP::instance.Get(), second);
  EXPECT_EQ(OpenCount(), 2);
  Frame();
  EXPECT_EQ(first->ShownKind(), 8);
  EXPECT_EQ(second->ShownKind(), 4);
  // Just past the 2 s of kind 4, while kind 8 has no timer.
  Seconds(2.1f);
  // The newest closed on its timer; the older question is still open, and the seam the
  // water tools ask before stacking says so even though `instance` is empty now.
  EXPECT_FALSE(ErrorMessagePOP::instance);
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_TRUE(SessionSeams::IsMessagePopupOpen());
  first->Goback();
  EXPECT_FALSE(SessionSeams::IsMessagePopupOpen());
}

TEST_F(MessagePopup, NoticesShownTogetherTakeTheirOwnRows) {
  // Show runs a frame for each popup, so the three take their rows one after another, in the order
  // 0, 4, 3.
  ErrorMessagePOP* a = Show(0);
  ErrorMessagePOP* b = Show(4);
  ErrorMessagePOP* c = Show(3);
  EXPECT_EQ(a->StackRow(), 0);
  EXPECT_EQ(b->StackRow(), 1);
  EXPECT_EQ(c->StackRow(), 2);
  rw::UI::Layout(W, H);
  const rw::UIRect ra = a->Message(0)->GetComponent<rw::RectTransform>()->ScreenRect();
  const rw::UIRect rb = b->Message(4)->GetComponent<rw::RectTransform>()->ScreenRect();
  // Y grows downwards, so the lower edge of the second notice must not pass the upper edge of the
  // first.
  EXPECT_LE(rb.Y + rb.H, ra.Y) << "the second notice must sit above the first, not on it";
  // Kinds 4 and 3 last 2 s and still hold rows 1 and 2, so the new notice must take the lowest
  // free row and not the next number.
  Seconds(1.5f);  // kind 0 goes first; its row is free again
  ErrorMessagePOP* d = Show(2);
  EXPECT_EQ(d->StackRow(), 0);
  // Questions are not stacked in rows: they sit in the middle over a dimmed screen.
  EXPECT_EQ(Show(8)->StackRow(), -1);
}

TEST_F(MessagePopup, EndQuestionAsksTheSessionToEndWhichMayWarnFirst) {
  // The yes button hands the question to the session, so this test needs a GameManager in the
  // World.
  World.CreateObject("GameManager")->AddComponent<GameManager>();
  ErrorMessagePOP* ask = Show(8);
  rw::Handle<ErrorMessagePOP> asked(ask);
  Tap(Button(*ask, "YesButton"));
  EXPECT_FALSE(asked);
  // No squeegee finished the rug: the session raises the end warning through its seam.
  ASSERT_TRUE(ErrorMessagePOP::instance);
  // The warning is a new popup, raised by the tap, and needs its own first frame before it shows
  // kind 7.
  Frame();
  EXPECT_EQ(ErrorMessagePOP::instance->ShownKind(), 7);
  EXPECT_EQ(GameManager::instance->EndWarning, 1);
  Tap(Button(*ErrorMessagePOP::instance, "OkButton"));
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(MessagePopup, ButtonsDoTheirActionsAndClose) {
  struct Case {
    int Kind;
    const char* Button;
    // The lines the fixture's seams record. "tool shop session 2" is the shop opened from a
    // session with tool family 2; an empty list means the button only closes the popup.
    std::vector<std::string> Asks;
  } cases[] = {
      {8, "NoButton", {}},    {9, "BuyWaterButton", {"tool shop session 2"}},
      {9, "NoButton", {}},    {10, "ChooseToolButton", {"tool wall"}},
      {7, "OkButton", {}},    {6, "OkButton", {}},
      {5, "LaterButton", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " " + c.Button);
    // The record is shared by all the cases, so what an earlier button asked for must go first.
    Asked.clear();
    rw::Handle<ErrorMessagePOP> p(Show(c.Kind));
    Tap(Button(*p, c.Button));
    Frame();  // "Later" closes with a delayed call of no delay
    EXPECT_FALSE(p);
    EXPECT_EQ(Asked, c.Asks);
  }
}

TEST_F(MessagePopup, LeaderboardShowsItsDetailsInTheSamePopupAfterTheCameraBlend) {
  rw::SceneObject* cam = World.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<rw::Camera>();
  // A blend of 1 s sets how long the popup stays hidden: after 0.9 s nothing shows yet, after 1.1
  // s the details do.
  cam->AddComponent<rw::CameraRig>()->DefaultBlendTime = 1.0f;
  ErrorMessagePOP* p = Show(5);
  Tap(Button(*p, "ShowButton"));
  EXPECT_EQ(Asked, std::vector<std::string>{"leaderboard"});
  EXPECT_EQ(p->ShownKind(), -1) << "the first message hides while the view moves";
  Seconds(0.9f);
  EXPECT_EQ(p->ShownKind(), -1);
  Seconds(0.2f);
  // The popup is reused and not replaced: the same object changes its errorID from 5 to 6.
  EXPECT_EQ(ErrorMessagePOP::instance.Get(), p);
  EXPECT_EQ(p->errorID, 6);
  EXPECT_EQ(p->ShownKind(), 6);
  Tap(Button(*p, "OkButton"));
  Frame();
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(MessagePopup, AKindThatDoesNotExistIsLoggedAndClosed) {
  rw::LogCapture log;
  // The kinds end at 10, so 11 is the first number without a message.
  rw::Handle<ErrorMessagePOP> p(ErrorMessagePOP::ShowUI(11));
  Frame();
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "message popup kind 11 does not exist"));
  EXPECT_FALSE(p);
  EXPECT_FALSE(SessionSeams::IsMessagePopupOpen());
}

TEST_F(MessagePopup, TheSessionSeamsRaiseAndSeeThePopup) {
  EXPECT_FALSE(SessionSeams::IsMessagePopupOpen());
  SessionSeams::ShowPopup(9);
  EXPECT_TRUE(SessionSeams::IsMessagePopupOpen());
  Frame();
  EXPECT_EQ(ErrorMessagePOP::instance->ShownKind(), 9);
}

TEST_F(MessagePopup, ASceneWithoutMainCanvasGetsNoPopupAndALogLine) {
  // Without its root ShowUI has nowhere to hang the popup, so callers must be ready for a null
  // result.
  World.Destroy(Canvas);
  rw::LogCapture log;
  EXPECT_EQ(ErrorMessagePOP::ShowUI(4), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "no interface root tagged 'MainCanvas'"));
}

TEST_F(MessagePopup, ButtonsWithoutTheirScreensLogTheSkippedStep) {
  // Empties the seams the fixture filled, so the button finds no tool wall to open; it must log
  // that and carry on.
  UiSeams::Clear();
  rw::LogCapture log;
  ErrorMessagePOP* p = Show(10);
  Tap(Button(*p, "ChooseToolButton"));
  EXPECT_TRUE(log.Contains("ui: the tool wall skipped"));
}

TEST_F(MessagePopup, APopupFadesInEvenWhileTheGameIsPausedAndTakesTapsAtOnce) {
  rw::Time::SetTimeScale(0);  // a paused game (settings, hints)
  ErrorMessagePOP* p = Show(8);
  auto* group = p->Message(8)->GetComponent<rw::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Only one frame has run, so the fade has barely begun, yet the popup must already catch taps.
  EXPECT_LT(group->alpha, 0.5f);
  EXPECT_TRUE(group->blocksRaycasts);
  // Frames go on at time scale 0, so the fade can finish only if it does not depend on scaled
  // time.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // TearDown does not set the time scale itself, so the test puts it back.
  rw::Time::SetTimeScale(1);
}
