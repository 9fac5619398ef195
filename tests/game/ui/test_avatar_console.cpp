// The cleaning scene's assistant: the hint suggestion at 10 s and every 80 s after, never
// over another message, sound 9 only the first time; message 1 on demand; 8 s each.
#include <gtest/gtest.h>

#include "content/ui/AssistantConsole.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AssistantPlacement.h"
#include "game/ui/AvatarConsole.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
struct Assistant : uitest::UiGameFixture {
  AvatarConsole* A = nullptr;
  void SetUp() override {
    UiGameFixture::SetUp();
    content::BuildAssistantConsole();
    A = AvatarConsole::Instance.Get();
    ASSERT_NE(A, nullptr);
  }
  // Runs to `t` seconds of game time since the assistant was made.
  void Until(float t) {
    while (World.GetClock().Time < t) Frame();
  }
  bool Shown(int m) { return A->MsgPopups[static_cast<size_t>(m)]->ActiveSelf(); }
};
}  // namespace

TEST_F(Assistant, SuggestsAtTenSecondsThenEveryEightySecondsWithTheSoundOnce) {
  ASSERT_EQ(A->MsgPopups.size(), 2u);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
  Until(9.9f);
  EXPECT_FALSE(A->MsgShowing);
  Until(10.05f);
  EXPECT_TRUE(A->MsgShowing);
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(A->j, 0);
  EXPECT_TRUE(A->audioplayed);
  EXPECT_EQ(Sounds, std::vector<int>{9});
  Until(17.95f);
  EXPECT_TRUE(Shown(0));
  Until(18.1f);
  EXPECT_FALSE(A->MsgShowing);
  EXPECT_FALSE(Shown(0));
  Until(89.9f);
  EXPECT_FALSE(A->MsgShowing);
  Until(90.1f);
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(Sounds, std::vector<int>{9}) << "the sound plays only with the first suggestion";
  Until(170.1f);
  EXPECT_TRUE(Shown(0));
}

TEST_F(Assistant, NeverSuggestsOverAnotherMessage) {
  Until(85);
  A->ShowMsg(1);  // a high score at the end of the session
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(A->j, 1);
  Until(90.1f);  // the suggestion's turn comes while message 1 is up
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(A->j, 1);
  Until(93.1f);
  EXPECT_FALSE(A->MsgShowing);
  EXPECT_FALSE(Shown(1));
  Until(169.9f);
  EXPECT_FALSE(A->MsgShowing) << "a skipped turn is not made up later";
  Until(170.1f);
  EXPECT_TRUE(Shown(0));
}

TEST_F(Assistant, TheSessionsEndTakesTheSuggestionDownAndLetsThePraiseThrough) {
  Until(11);
  ASSERT_TRUE(Shown(0));
  A->StopSuggesting();  // the end panel opens
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(A->MsgShowing);
  A->ShowMsg(1);
  EXPECT_TRUE(Shown(1)) << "the praise is not kept away by a suggestion";
  Until(300);
  EXPECT_FALSE(Shown(0)) << "no suggestion over the end panel";
}

TEST_F(Assistant, AShownMessageIsNotReplacedAndAnUnknownOneIsLogged) {
  A->ShowMsg(1);
  A->ShowMsg(0);
  EXPECT_EQ(A->j, 1);
  EXPECT_FALSE(Shown(0));
  A->ClosePanel();
  rw::LogCapture log;
  A->ShowMsg(2);
  EXPECT_FALSE(A->MsgShowing);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "the assistant has no message 2"));
}

namespace {
struct AssistantPlace : uitest::UiGameFixture {
  rw::SceneObject* End = nullptr;
  rw::SceneObject* Wall = nullptr;
  void SetUp() override {
    UiGameFixture::SetUp();
    // The session screen's views as the cleaning scene builds them before the assistant.
    End = rw::UIFactory::Element(Canvas, "EndGamePlanel", {0, 0}, {0, 0}, {0, 0});
    End->GetComponent<rw::RectTransform>()->Fill();
    End->SetActive(false);
    Wall = rw::UIFactory::Element(Canvas, "ToolSelectionUI", {0, 0}, {0, 0}, {0, 0});
    Wall->SetActive(false);
    content::BuildAssistantConsole();
  }
  rw::SceneObject& Root() { return AvatarConsole::Instance->Object(); }
  float Alpha() { return Root().GetComponent<rw::CanvasGroup>()->alpha; }
  glm::vec2 Corner() {
    rw::UI::Layout(W, H);
    const rw::UIRect r = Root().GetComponent<rw::RectTransform>()->ScreenRect();
    return {r.X, r.Y};
  }
};
}  // namespace

TEST_F(AssistantPlace, SeenInTheRugViewHiddenAtTheWallAndAboveTheEndPanel) {
  Frame();
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_EQ(Corner(), AssistantPlacement::RugSpot);
  Wall->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(Root().GetComponent<rw::CanvasGroup>()->blocksRaycasts);
  Wall->SetActive(false);
  End->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_EQ(Corner(), AssistantPlacement::EndSpot);
  EXPECT_GT(Root().GetTransform().SiblingIndex(), End->GetTransform().SiblingIndex()) << "drawn over the end panel";
  // Hidden or not, the schedule runs: the suggestion still comes at 10 s.
  Wall->SetActive(true);
  End->SetActive(false);
  Seconds(10.1f);
  EXPECT_TRUE(AvatarConsole::Instance->MsgShowing);
}
