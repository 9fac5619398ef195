#pragma once
// Clips the drawing and the pointer hits of everything under this element to its
// rectangle (scroll view viewports).

#include "engine/core/Component.h"

namespace rw {
class RectMask : public Component {
  RW_COMPONENT(RectMask)
};
}  // namespace rw
