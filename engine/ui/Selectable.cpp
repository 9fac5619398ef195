/*
 * Each layout pass picks one tint for the target graphic: unusable wins over pressed, and pressed
 * over hovered.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace rw {
void Selectable::OnLayout() {
  Graphic* g = targetGraphic.Get();
  if (!g) {
    g = Object().GetComponent<Graphic>();
    if (g) targetGraphic.Reset(g);
  }
  if (!g) return;
  g->Tint = !IsInteractable() ? disabledColor : Pressed_ ? pressedColor : Hovered_ ? highlightedColor : normalColor;
}
}  // namespace rw
