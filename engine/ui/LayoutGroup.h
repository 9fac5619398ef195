#pragma once
// Places the active children of its element in a column, a row or a grid, in sibling
// order, each at its own size (SizeDelta) unless the group controls that size. With
// `fitContent` the element itself grows or shrinks to hold them (scroll view content
// made of rows created from a template).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
};

class VerticalLayoutGroup : public LayoutGroup {
  RW_COMPONENT(VerticalLayoutGroup)
  float spacing = 0;
  bool childControlWidth = true;  // stretch children to the group's width
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};

class HorizontalLayoutGroup : public LayoutGroup {
  RW_COMPONENT(HorizontalLayoutGroup)
  float spacing = 0;
  bool childControlHeight = true;
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};

class GridLayoutGroup : public LayoutGroup {
  RW_COMPONENT(GridLayoutGroup)
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  int constraintCount = 0;  // columns; 0: as many as fit
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};

}  // namespace rw
