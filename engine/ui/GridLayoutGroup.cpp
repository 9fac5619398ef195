/*
 * Lays active children out in equal cells, filling one row before starting the next. The column
 * count comes first, since the rows, the fitted height and the cell positions follow from it; each
 * child is then pinned at its cell's corner.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

namespace rw {
void GridLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float innerW = r.W / scale - padding.x - padding.z;
  // With 320 units inside, cells of 100 and spacing 10 this gives (320 + 10) / 110 = 3 columns;
  // the added spacing makes up for the last column having none after it.
  int cols = constraintCount > 0 ? constraintCount
                                 : std::max(1, static_cast<int>((innerW + spacing.x) / (cellSize.x + spacing.x)));
  int rows = static_cast<int>((kids.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
  float h = padding.y + padding.w + static_cast<float>(rows) * cellSize.y +
            static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  if (fitContent) Fit(self, r, scale, 0, h, false, true);
  int used = std::min(cols, static_cast<int>(kids.size()));
  float rowW = static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(used - 1, 0)) * spacing.x;
  float x0 = padding.x + AlignOffset(childAlignment, true, std::max(0.0f, innerW - rowW));
  for (size_t i = 0; i < kids.size(); ++i) {
    int c = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    float x = x0 + static_cast<float>(c) * (cellSize.x + spacing.x);
    float y = padding.y + static_cast<float>(row) * (cellSize.y + spacing.y);
    Pin(*kids[i], r, {r.X + x * scale, r.Y + y * scale}, cellSize, scale);
  }
}
}  // namespace rw
