/*
 * Locates the target in window pixels, converts that rectangle to the parent's canvas units, lays
 * this element round it, and then hangs the arrow on the side that has room. Found_ carries the
 * outcome: it decides whether Frame and Arrow show and lets FramesTarget() give up early.
 * FramesTarget() locates the target afresh and compares it with the laid-out rectangle in pixels,
 * not with the values written here.
 */
#include "game/tutorial/TutorialCardFrame.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void TutorialCardFrame::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Frame);
  map.Remap(Arrow);
}

void TutorialCardFrame::LateUpdate() {
  Found_ = false;
  std::optional<rw::ScreenRect> where;
  if (!Target.empty())
    if (rw::SceneObject* target = rw::Find(Target)) where = rw::ScreenLocator::Locate(*target);
  rw::RectTransform* rect = Object().GetComponent<rw::RectTransform>();
  rw::SceneObject* parent = Object().Parent();
  rw::RectTransform* parentRect = parent ? parent->GetComponent<rw::RectTransform>() : nullptr;
  const float scale = rect ? rect->CanvasScale() : 1.0f;
  // A scale of 0 counts as not found, since the conversions below divide by it.
  if (where && rect && parentRect && scale > 0) {
    Found_ = true;
    const rw::UIRect& p = parentRect->ScreenRect();
    // With anchors and pivot all at the parent's origin corner, AnchoredPosition is a plain offset
    // from that corner and SizeDelta is the full size.
    rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0, 0};
    // At scale 2 and a Padding of 10, a target 300 px wide that starts 200 px from the parent's
    // edge gets x = 200 / 2 - 10 = 90 and width 300 / 2 + 20 = 170.
    rect->AnchoredPosition = {(where->X - p.X) / scale - Padding, (where->Y - p.Y) / scale - Padding};
    rect->SizeDelta = {where->W / scale + 2 * Padding, where->H / scale + 2 * Padding};
  }
  if (Frame) Frame->SetActive(Found_);
  if (!Arrow) return;
  Arrow->Object().SetActive(Found_);
  if (!Found_) return;
  rw::RectTransform* arrow = Arrow->Object().GetComponent<rw::RectTransform>();
  if (!arrow) return;
  // A gentle bob in real time, so it moves even while a panel stops the game's clock.
  const float bob = 6.0f * std::sin(static_cast<float>(rw::Time::UnscaledNow()) * 5.0f);
  // This y is the room above the frame: at the default ArrowSize the arrow goes on top only when y
  // is over 68.
  const bool above = rect->AnchoredPosition.y > ArrowSize + 12;
  arrow->AnchorMin = arrow->AnchorMax = {0.5f, above ? 0.0f : 1.0f};
  arrow->Pivot = {0.5f, above ? 1.0f : 0.0f};
  arrow->AnchoredPosition = {0, above ? -4 - bob : 4 + bob};
  arrow->SizeDelta = {ArrowSize, ArrowSize};
  const std::string& sprite = above ? ArrowDown : ArrowUp;
  if (!sprite.empty()) Arrow->SetSprite(sprite);
}

bool TutorialCardFrame::FramesTarget() const {
  if (!Found_ || Target.empty()) return false;
  rw::SceneObject* target = rw::Find(Target);
  const rw::RectTransform* rect = Object().GetComponent<rw::RectTransform>();
  if (!target || !rect) return false;
  const std::optional<rw::ScreenRect> where = rw::ScreenLocator::Locate(*target);
  if (!where) return false;
  const rw::ScreenRect t = *where;
  const rw::UIRect& f = rect->ScreenRect();
  const float pad = Padding * rect->CanvasScale();
  const float slack = 2;  // pixels of rounding
  // With a Padding of 10 at scale 2, pad is 20 px: each edge must stand at least 18 px outside the
  // target, and the frame may be at most 42 px wider or taller than it.
  const bool around = f.X <= t.X + slack - pad && f.Y <= t.Y + slack - pad && f.X + f.W >= t.X + t.W + pad - slack &&
                      f.Y + f.H >= t.Y + t.H + pad - slack;
  const bool snug = f.W <= t.W + 2 * pad + slack && f.H <= t.H + 2 * pad + slack;
  return around && snug;
}
