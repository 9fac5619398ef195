/*
 * Holds one cursor state for the whole process. Reset goes through Set, so it raises the version
 * too, even when nothing differs.
 */
#include "engine/input/Cursor.h"

#include <glm/common.hpp>

namespace rw::Cursor {
namespace {
struct State {
  CursorImagePtr Image;
  glm::vec2 Hotspot{0, 0};
  CursorMode Mode = CursorMode::Auto;
  uint64_t Version = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Set(CursorImagePtr image, glm::vec2 hotspot, CursorMode mode) {
  State& s = S();
  if (image && !image->IsValid()) image.reset();
  s.Image = std::move(image);
  // Invalid images are already dropped, so both sizes are at least 1 and the upper bound is never
  // negative. A 32 x 32 image turns a hotspot x of 40 into 31.
  if (s.Image)
    hotspot = glm::clamp(hotspot, glm::vec2(0), glm::vec2(s.Image->Width - 1, s.Image->Height - 1));
  else
    hotspot = {0, 0};
  s.Hotspot = hotspot;
  s.Mode = mode;
  ++s.Version;
}

void Reset() { Set(nullptr, {0, 0}, CursorMode::Auto); }
CursorImagePtr Image() { return S().Image; }
glm::vec2 Hotspot() { return S().Hotspot; }
CursorMode Mode() { return S().Mode; }
bool IsCustom() { return S().Image != nullptr; }
uint64_t Version() { return S().Version; }

}  // namespace rw::Cursor
