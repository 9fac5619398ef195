// Window settings in a headless run: the frame size follows, bad sizes are refused.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/WindowSettings.h"

using namespace rw;

// Applies a normal size and then a tiny one with no real window, and checks through the screen
// size and the log that the second was turned down.
TEST(WindowSettings, HeadlessSizeChangesTheScreenAndRefusesTinySizes) {
  LogCapture log;
  WindowSettings::SetSize(800, 600);
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 600);
  WindowSettings::SetSize(4, 4);
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "window: 4x4 is too small"));
  WindowSettings::SetFullscreen(true);
  EXPECT_TRUE(WindowSettings::Fullscreen());
  WindowSettings::SetFullscreen(false);
  EXPECT_FALSE(WindowSettings::Fullscreen());
  EXPECT_TRUE(WindowSettings::SetVsync(false));
  // The screen size is shared by the whole process, so it goes back to 1280x720.
  Screen::SetSize(1280, 720);
}
