/*
 * Arranges a group's active children in a column, a row or a grid. Each Arrange gathers the
 * children, works out the space they need in canvas units, fits the group to it if asked and then
 * pins the children one by one. Fitting changes `r`, so what depends on the fitted side is read
 * afterwards. The results land in the children's anchors, SizeDelta and AnchoredPosition, from
 * which RectTransform::Compute derives their rectangles.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace rw {
namespace {
// Skips inactive children and those without a RectTransform, so they take up neither a slot nor
// spacing.
std::vector<RectTransform*> Children(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (Transform* t : self.GetTransform().Children())
    if (t->Object().ActiveInHierarchy())
      if (auto* rt = t->Object().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}
// Pins a child at pixel position `p` (top left) with canvas size `size`, relative to the
// group's rectangle, so the ordinary layout arithmetic reproduces it.
void Pin(RectTransform& child, const UIRect& group, glm::vec2 p, glm::vec2 size, float scale) {
  child.AnchorMin = child.AnchorMax = {0, 0};
  child.SizeDelta = size;
  glm::vec2 local = (p - glm::vec2(group.X, group.Y)) / scale;
  // Compute places the pivot, not the corner, so the pivot's share of the size is added: a left
  // edge at 100 with width 80 and pivot 0.5 gives 140.
  child.AnchoredPosition = local + size * child.Pivot;
  const Transform& t = child.GetTransform();
  // Compute adds LocalPosition back, so it is taken out here for the child to land on `p`.
  child.AnchoredPosition -= glm::vec2(t.LocalPosition.x, t.LocalPosition.y);
}
void Fit(RectTransform& self, UIRect& r, float scale, float w, float h, bool fitW, bool fitH) {
  if (fitW) {
    float nw = w * scale;
    self.SizeDelta.x += (nw - r.W) / scale;
    // Moves the edge so the pivot stays put: growing from 200 to 300 pixels with pivot 0.5 shifts
    // X left by 50. r.W is overwritten last because the lines before it need the old width.
    r.X -= (nw - r.W) * self.Pivot.x;
    r.W = nw;
  }
  if (fitH) {
    float nh = h * scale;
    self.SizeDelta.y += (nh - r.H) / scale;
    r.Y -= (nh - r.H) * self.Pivot.y;
    r.H = nh;
  }
}
float AlignOffset(TextAnchor a, bool horizontalAxis, float free) {
  int i = static_cast<int>(a);
  // The value is read as a cell in rows of three: 5 gives 5 % 3 = 2, all the free space, across
  // and 5 / 3 = 1, half of it, down.
  int k = horizontalAxis ? i % 3 : i / 3;
  return free * 0.5f * static_cast<float>(k);
}
}  // namespace

void VerticalLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float total = padding.y + padding.w;
  // Spacing goes between children only, so three children add two gaps.
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->SizeDelta.y + (i ? spacing : 0);
  if (fitContent) Fit(self, r, scale, 0, total, false, true);
  float innerW = r.W / scale - padding.x - padding.z;
  float y = padding.y + AlignOffset(childAlignment, false, std::max(0.0f, r.H / scale - total));
  for (RectTransform* k : kids) {
    float w = childControlWidth ? innerW : k->SizeDelta.x;
    float x = padding.x + AlignOffset(childAlignment, true, std::max(0.0f, innerW - w));
    Pin(*k, r, {r.X + x * scale, r.Y + y * scale}, {w, k->SizeDelta.y}, scale);
    y += k->SizeDelta.y + spacing;
  }
}

void HorizontalLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float total = padding.x + padding.z;
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->SizeDelta.x + (i ? spacing : 0);
  if (fitContent) Fit(self, r, scale, total, 0, true, false);
  float innerH = r.H / scale - padding.y - padding.w;
  // After a fit the width equals `total`, so alignment has nothing left to share out.
  float x = padding.x + AlignOffset(childAlignment, true, std::max(0.0f, r.W / scale - total));
  for (RectTransform* k : kids) {
    float h = childControlHeight ? innerH : k->SizeDelta.y;
    float y = padding.y + AlignOffset(childAlignment, false, std::max(0.0f, innerH - h));
    Pin(*k, r, {r.X + x * scale, r.Y + y * scale}, {k->SizeDelta.x, h}, scale);
    x += k->SizeDelta.x + spacing;
  }
}

void GridLayoutGroup::Arrange(RectTransform& self, UIRect& r, float scale) {
  auto kids = Children(self);
  float innerW = r.W / scale - padding.x - padding.z;
  int cols = constraintCount > 0 ? constraintCount
                                 : std::max(1, static_cast<int>((innerW + spacing.x) / (cellSize.x + spacing.x)));
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = static_cast<int>((kids.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
  float h = padding.y + padding.w + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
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
