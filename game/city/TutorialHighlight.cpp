/*
 * Finds the target's rectangle in window pixels, shows or hides Look to match, then lays its own
 * rectangle over it. The lookup is repeated each time, so a target may appear or vanish freely.
 */
#include "game/city/TutorialHighlight.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
bool WorldRect(rw::SceneObject& target, glm::vec2 size, rw::UIRect& out) {
  rw::SceneObject* camObject = rw::FindWithTag("MainCamera");
  rw::Camera* cam = camObject ? camObject->GetComponent<rw::Camera>() : nullptr;
  if (!cam) return false;
  const glm::vec3 p = cam->WorldToScreenPoint(target.GetTransform().Position());
  // Behind the camera: nothing to frame.
  if (p.z <= 0) return false;
  out = {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
  return true;
}
}  // namespace

void TutorialHighlight::LateUpdate() {
  rw::SceneObject* target = TargetPath.empty() ? nullptr : rw::Find(TargetPath);
  rw::UIRect r;
  bool shown = false;
  if (target) {
    if (auto* rt = target->GetComponent<rw::RectTransform>()) {
      r = rt->ScreenRect();
      r = {r.X - Margin, r.Y - Margin, r.W + 2 * Margin, r.H + 2 * Margin};
      // Tested without the margin, since a zero-width element would otherwise measure 20 pixels
      // with Margin 10.
      shown = rt->ScreenRect().W > 0 && target->ActiveInHierarchy();
    } else {
      shown = WorldRect(*target, WorldFrame, r);
    }
  }
  // Only the child is switched; this object must stay active to keep checking.
  if (Look && Look->ActiveSelf() != shown) Look->SetActive(shown);
  if (!shown) {
    X = Y = W = H = 0;
    return;
  }
  auto* own = Object().GetComponent<rw::RectTransform>();
  if (!own) return;
  const float scale = own->CanvasScale() > 0 ? own->CanvasScale() : 1.0f;
  // SizeDelta is in canvas units: 240 pixels at scale 2 become 120. The position is the pivot's: X
  // 100, W 240 and pivot 0.5 give 220.
  own->SizeDelta = {r.W / scale, r.H / scale};
  own->SetScreenPosition({r.X + r.W * own->Pivot.x, r.Y + r.H * own->Pivot.y});
  X = r.X, Y = r.Y, W = r.W, H = r.H;
}
