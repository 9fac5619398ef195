#pragma once
// A World with a headless renderer of a small fixed size, stepped at 1/60 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace rwtest {

struct RenderFixture : ::testing::Test {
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
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World.Tick(1.0f / 60.0f);
  }
  // Writes the frame to $RW_TEST_PICTURES/NAME.png when that variable is set, for a look.
  static void Keep(const char* name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES"))
      rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
  static int R(uint32_t c) { return static_cast<int>((c >> 16) & 255); }
  static int G(uint32_t c) { return static_cast<int>((c >> 8) & 255); }
  static int B(uint32_t c) { return static_cast<int>(c & 255); }
};

}  // namespace rwtest
