#pragma once
// Fades and disables a whole subtree of the interface at once: `alpha` multiplies the
// opacity of every graphic below, `blocksRaycasts` false lets pointer hits fall through
// all of them, `interactable` false makes the controls below unusable. Nested groups
// multiply.

#include "engine/core/Component.h"

namespace rw {
class CanvasGroup : public Component {
  RW_COMPONENT(CanvasGroup)
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
}  // namespace rw
