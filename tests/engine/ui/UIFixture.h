#pragma once
// A World with the interface started and a headless renderer, at a chosen window size,
// driven frame by frame with the pointer (tests/support/FrameDriver.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/Pictures.h"

namespace rwtest {

struct UIFixture : ::testing::Test, FrameDriver<UIFixture>, Pictures {
  rw::World World;
  int W = 1280, H = 720;
  bool Draws = true;  // false: layout and events only, no GL
  void SetUp() override {
    // llvmpipe would start a thread per core; test machines share theirs.
    setenv("LP_NUM_THREADS", "2", 0);
    rw::Screen::SetSize(W, H);
    rw::InputFeed::Reset();
    rw::Layers::SetName(5, "UI");
    rw::Layers::SetName(11, "Blockers");
    if (Draws) {
      ASSERT_TRUE(rw::Renderer::StartHeadless(World, W, H)) << "no headless GL (EGL surfaceless on Mesa)";
    }
    rw::UI::Start(World);
  }
  void TearDown() override {
    rw::UI::Stop();
    rw::Renderer::Stop();
    rw::InputFeed::Reset();
    rw::Screen::SetSize(1280, 720);
  }
};

}  // namespace rwtest
