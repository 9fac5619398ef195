#pragma once
// A caption along the bottom of the screen for a sound that carries meaning ("[Buzz: that
// cannot be done]"), shown for a few seconds of real time. Show() reuses the line of the
// scene's canvas, so captions replace each other instead of stacking.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Text;
}

class SubtitleLine : public rw::Component {
  RW_COMPONENT(SubtitleLine)
  inline static rw::Handle<SubtitleLine> instance;
  rw::Handle<rw::Text> Label;
  float Remaining = 0;

  static constexpr float ShowSeconds = 3;
  // Shows `text` on the scene's top canvas; false when the scene has none.
  static bool Show(const std::string& text);

  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Label); }
};
