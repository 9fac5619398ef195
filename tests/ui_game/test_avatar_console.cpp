// The cleaning scene's assistant: the hint suggestion at 10 s and every 80 s after, never
// over another message, sound 9 only the first time; message 1 on demand; 8 s each.
#include <gtest/gtest.h>

#include "content/ui/AssistantConsole.h"
#include "engine/core/Log.h"
#include "game/ui/AvatarConsole.h"
#include "tests/ui_game/UiGameFixture.h"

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
