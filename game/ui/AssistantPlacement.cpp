/*
 * Places and fades the assistant anew on each LateUpdate, from which of the two views is active,
 * so no view has to report its opening or closing. The end panel wins when both are active.
 */
#include "game/ui/AssistantPlacement.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void AssistantPlacement::LateUpdate() {
  auto* rt = Object().GetComponent<rw::RectTransform>();
  auto* group = Object().GetComponent<rw::CanvasGroup>();
  if (!rt || !group) return;
  const bool atEnd = EndView && EndView->ActiveInHierarchy();
  const bool atWall = !atEnd && WallView && WallView->ActiveInHierarchy();
  rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0, 0};
  rt->AnchoredPosition = atEnd ? EndSpot : RugSpot;
  group->alpha = atWall ? 0.0f : 1.0f;
  group->blocksRaycasts = !atWall;
  // Over the end panel, not under it: just after it among the canvas's children.
  if (atEnd && EndView->GetTransform().Parent() == GetTransform().Parent()) {
    // Taking the assistant out shifts the panel down one: from 2 with the panel at 5, the panel
    // lands on 4 and the assistant on 5.
    const int mine = GetTransform().SiblingIndex(), end = EndView->GetTransform().SiblingIndex();
    if (mine < end) GetTransform().SetSiblingIndex(end);
  }
}
