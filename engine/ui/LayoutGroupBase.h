#pragma once
// Base of the layout groups (VerticalLayoutGroup, HorizontalLayoutGroup,
// GridLayoutGroup): they place the active children of their element in sibling order,
// each at its own size (SizeDelta) unless the group controls that size. With
// `fitContent` the element itself grows or shrinks to hold them (scroll view content
// made of rows created from a template).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rw {

class LayoutGroup : public Component {
 public:
  glm::vec4 padding{0};  // left, top, right, bottom (canvas units)
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitContent = false;
  // Lays out the children of `self`, whose rectangle is `r` (pixels) at canvas `scale`;
  // may change r when fitting its content.
  virtual void Arrange(RectTransform& self, UIRect& r, float scale) = 0;

 protected:
  static std::vector<RectTransform*> Children(RectTransform& self);
  // Pins a child at pixel position `p` (top left) with canvas size `size`, relative to
  // the group's rectangle, so the ordinary layout arithmetic reproduces it.
  static void Pin(RectTransform& child, const UIRect& group, glm::vec2 p, glm::vec2 size, float scale);
  // Resizes the group's own rectangle (and its SizeDelta) to w or h canvas units.
  static void Fit(RectTransform& self, UIRect& r, float scale, float w, float h, bool fitW, bool fitH);
  // Share of `free` space before the children for this alignment on one axis.
  static float AlignOffset(TextAnchor a, bool horizontalAxis, float free);
};

}  // namespace rw
