#pragma once
// Drives a fixture's World frame by frame at the headless game's fixed 1/60 s step, with
// the pointer fed through the input feed the way a finger moves. A fixture derives from
// FrameDriver<Itself> and has a member named World (a World, or a pointer to one); one that
// feeds no input says FrameDriver<Itself, false> and needs no input service.

#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace rwtest {

inline constexpr float FrameDt = 1.0f / 60.0f;
inline int FramesIn(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

inline rw::World& Driven(rw::World& world) { return world; }
inline rw::World& Driven(const std::unique_ptr<rw::World>& world) { return *world; }

template <typename Self, bool FeedsInput = true>
struct FrameDriver {
  // One frame, with `feed` giving the frame's input first.
  void Frame(const std::function<void()>& feed = {}) {
    if constexpr (FeedsInput) rw::InputFeed::BeginFrame();
    if (feed) feed();
    Driven(static_cast<Self&>(*this).World).Tick(FrameDt);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(FramesIn(s)); }

  void MoveTo(glm::vec2 p) {
    Frame([p] { rw::InputFeed::PointerMove(p); });
  }
  void Press(glm::vec2 p) {
    Frame([p] {
      rw::InputFeed::PointerMove(p);
      rw::InputFeed::PointerButton(0, true);
    });
  }
  void Release() {
    Frame([] { rw::InputFeed::PointerButton(0, false); });
  }
  // A press and release on `p`, as a player's tap.
  void Click(glm::vec2 p) {
    Press(p);
    Release();
  }
};

}  // namespace rwtest
