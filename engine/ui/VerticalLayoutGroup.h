#pragma once
// Children in a column, top to bottom, `spacing` apart.

#include "engine/ui/LayoutGroupBase.h"

namespace rw {
class VerticalLayoutGroup : public LayoutGroup {
  RW_COMPONENT(VerticalLayoutGroup)
  float spacing = 0;
  bool childControlWidth = true;  // stretch children to the group's width
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};
}  // namespace rw
