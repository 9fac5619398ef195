/*
 * Gives the layout groups their shared steps: listing the children that take part, resizing the
 * group, sharing out free space and writing a child's placement. Pin is the inverse of
 * RectTransform::Compute for a child with a LocalScale of 1, so the two must change together.
 */
#include "engine/ui/LayoutGroupBase.h"

#include "engine/core/SceneObject.h"

namespace rw {

std::vector<RectTransform*> LayoutGroup::Children(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (Transform* t : self.GetTransform().Children())
    if (t->Object().ActiveInHierarchy())
      if (auto* rt = t->Object().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::Pin(RectTransform& child, const UIRect& group, glm::vec2 p, glm::vec2 size, float scale) {
  child.AnchorMin = child.AnchorMax = {0, 0};
  child.SizeDelta = size;
  glm::vec2 local = (p - glm::vec2(group.X, group.Y)) / scale;
  child.AnchoredPosition = local + size * child.Pivot;
  const Transform& t = child.GetTransform();
  child.AnchoredPosition -= glm::vec2(t.LocalPosition.x, t.LocalPosition.y);
}

void LayoutGroup::Fit(RectTransform& self, UIRect& r, float scale, float w, float h, bool fitW, bool fitH) {
  if (fitW) {
    float nw = w * scale;
    // `r` is in pixels and SizeDelta in canvas units, hence the division. Both must change, or the
    // next layout would start from the old size.
    self.SizeDelta.x += (nw - r.W) / scale;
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

float LayoutGroup::AlignOffset(TextAnchor a, bool horizontalAxis, float free) {
  int i = static_cast<int>(a);
  int k = horizontalAxis ? i % 3 : i / 3;
  return free * 0.5f * static_cast<float>(k);
}

}  // namespace rw
