#pragma once
// Children in a row, left to right, `spacing` apart.

#include "engine/ui/LayoutGroupBase.h"

namespace rw {
class HorizontalLayoutGroup : public LayoutGroup {
  RW_COMPONENT(HorizontalLayoutGroup)
  float spacing = 0;
  bool childControlHeight = true;  // stretch children to the group's height
  void Arrange(RectTransform& self, UIRect& r, float scale) override;
};
}  // namespace rw
