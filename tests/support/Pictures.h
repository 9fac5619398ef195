#pragma once
// Reading the rendered frame in tests: its colour channels, and a copy of the picture for
// a person to look at (RW_TEST_PICTURES=DIR keeps NAME.png there).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Renderer.h"

namespace rwtest {

struct Pictures {
  static void Keep(const std::string& name) {
    if (const char* dir = std::getenv("RW_TEST_PICTURES")) rw::Renderer::WritePng(std::string(dir) + "/" + name + ".png");
  }
  static int R(uint32_t c) { return static_cast<int>((c >> 16) & 255); }
  static int G(uint32_t c) { return static_cast<int>((c >> 8) & 255); }
  static int B(uint32_t c) { return static_cast<int>(c & 255); }
};

}  // namespace rwtest
