#pragma once
// A World with the interface started and a headless renderer, at a chosen window size,
// with helpers to move, press and release the pointer frame by frame.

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

namespace rwtest {

struct UIFixture : ::testing::Test {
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
  void Frame(const std::function<void()>& feed = {}) {
    rw::InputFeed::BeginFrame();
    if (feed) feed();
    World.Tick(1.0f / 60.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void MoveTo(glm::vec2 p) {
    Frame([&] { rw::InputFeed::PointerMove(p); });
  }
  void Press(glm::vec2 p) {
    Frame([&] {
      rw::InputFeed::PointerMove(p);
      rw::InputFeed::PointerButton(0, true);
    });
  }
  void Release() {
    Frame([] { rw::InputFeed::PointerButton(0, false); });
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release();
  }
  static void Keep(const char* name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES"))
      rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
  static int R(uint32_t c) { return static_cast<int>((c >> 16) & 255); }
  static int G(uint32_t c) { return static_cast<int>((c >> 8) & 255); }
  static int B(uint32_t c) { return static_cast<int>(c & 255); }
};

}  // namespace rwtest
