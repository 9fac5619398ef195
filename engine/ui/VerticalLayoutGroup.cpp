/*
 * Measures the column, optionally resizes the group to that height, then pins each child below the
 * one before.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace rw {
void VerticalLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float total = padding.y + padding.w;
  // Spacing goes between children only: heights 40 and 60 with spacing 8 and no padding total 108.
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->SizeDelta.y + (i ? spacing : 0);
  if (fitContent) Fit(self, r, scale, 0, total, false, true);
  // Read after Fit, which may change `r`.
  float innerW = r.W / scale - padding.x - padding.z;
  float y = padding.y + AlignOffset(childAlignment, false, std::max(0.0f, r.H / scale - total));
  for (RectTransform* k : kids) {
    float w = childControlWidth ? innerW : k->SizeDelta.x;
    float x = padding.x + AlignOffset(childAlignment, true, std::max(0.0f, innerW - w));
    Pin(*k, r, {r.X + x * scale, r.Y + y * scale}, {w, k->SizeDelta.y}, scale);
    y += k->SizeDelta.y + spacing;
  }
}
}  // namespace rw
