#pragma once
// Children in a grid of equal cells, row by row.

#include "engine/ui/LayoutGroupBase.h"

namespace rw {
class GridLayoutGroup : public LayoutGroup {
  RW_COMPONENT(GridLayoutGroup)
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  int constraintCount = 0;  // columns; 0: as many as fit
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};
}  // namespace rw
