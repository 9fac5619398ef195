#pragma once
// A root of interface elements. The interface draws and hit-tests the objects tagged
// "MainCanvas" and "MainCanvas2" (the second above the first) and any other object with
// a Canvas and no canvas above it, lower SortOrder first. Its children's canvas units
// scale to the window like this: scale = (W / refW)^(1-m) * (H / refH)^m, m =
// MatchWidthOrHeight, so layouts keep their proportions at any window size.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace rw {

class Canvas : public Component {
  RW_COMPONENT(Canvas)
  int SortOrder = 0;
  glm::vec2 ReferenceResolution{1280, 720};
  float MatchWidthOrHeight = 0.5f;

  float ScaleFor(int width, int height) const;
};

}  // namespace rw
