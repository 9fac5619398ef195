// The developer notification panel follows the panel pattern and shows the caller's text.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/DeveloperPanelScript.h"
#include "tests/game/ui/UiGameFixture.h"

using DeveloperPanel = uitest::UiGameFixture;

// Takes one panel through its life: opened, asked for again while open, given a text, closed by a
// tap on its own button, then opened anew.
TEST_F(DeveloperPanel, OpensOnceShowsTheTextAndClosesWithItsButton) {
  DeveloperPanelScript* p = DeveloperPanelScript::ShowUI();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(DeveloperPanelScript::ShowUI(), p);
  ASSERT_TRUE(p->NotificationDetails);
  p->NotificationDetails->text = "New Houses Unlock in the City.";
  Frame();
  EXPECT_EQ(p->Object().Parent(), Canvas);
  rw::SceneObject* close = p->Object().FindDescendant("CloseButton");
  ASSERT_NE(close, nullptr);
  Tap(*close);
  EXPECT_FALSE(DeveloperPanelScript::instance);
  DeveloperPanelScript* again = DeveloperPanelScript::ShowUI();
  ASSERT_NE(again, nullptr);
  // The text was written to the first copy only, so it must not reach a later panel through the
  // template.
  EXPECT_EQ(again->NotificationDetails->text, "") << "a fresh panel starts without the old text";
}
