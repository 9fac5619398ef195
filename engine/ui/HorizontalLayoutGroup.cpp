/*
 * Sums the children's widths, gaps and padding, fits the group to that total if asked, then pins
 * the children from left to right. The fit must come before alignment, which works on the width
 * left over in the final rectangle.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace rw {
void HorizontalLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float total = padding.x + padding.z;
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->SizeDelta.x + (i ? spacing : 0);
  if (fitContent) Fit(self, r, scale, total, 0, true, false);
  float innerH = r.H / scale - padding.y - padding.w;
  float x = padding.x + AlignOffset(childAlignment, true, std::max(0.0f, r.W / scale - total));
  for (RectTransform* k : kids) {
    float h = childControlHeight ? innerH : k->SizeDelta.y;
    float y = padding.y + AlignOffset(childAlignment, false, std::max(0.0f, innerH - h));
    Pin(*k, r, {r.X + x * scale, r.Y + y * scale}, {k->SizeDelta.x, h}, scale);
    x += k->SizeDelta.x + spacing;
  }
}
}  // namespace rw
