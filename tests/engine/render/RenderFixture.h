#pragma once
// A World with a headless renderer of a small fixed size, stepped at 1/60 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/Pictures.h"

namespace rwtest {

struct RenderFixture : ::testing::Test, FrameDriver<RenderFixture, false>, Pictures {
  rw::World World;
  int W = 320, H = 240;
  void SetUp() override {
    // llvmpipe would start a thread per core; test machines share theirs.
    setenv("LP_NUM_THREADS", "2", 0);
    rw::Screen::SetSize(W, H);
    ASSERT_TRUE(rw::Renderer::StartHeadless(World, W, H)) << "no headless GL (EGL surfaceless on Mesa)";
  }
  void TearDown() override {
    rw::Renderer::Stop();
    rw::Screen::SetSize(1280, 720);
  }
};

}  // namespace rwtest
