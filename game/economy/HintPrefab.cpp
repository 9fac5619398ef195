/*
 * Switches a hint row from covered to uncovered.
 */
#include "game/economy/HintPrefab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HintPrefab::RemapReferences(const rw::CloneMap& map) {
  map.Remap(HintNo);
  map.Remap(HintDescription);
  map.Remap(ToolImage);
}

rw::SceneObject* HintPrefab::Cover() const {
  const rw::Transform& t = Object().GetTransform();
  if (t.ChildCount() == 0) return nullptr;
  const rw::Transform& first = *t.Child(0);
  // Index 3 needs at least four children.
  return first.ChildCount() > 3 ? &first.Child(3)->Object() : nullptr;
}

void HintPrefab::Uncover() {
  // Set even when there is no cover, because the panel saves and counts by this flag.
  hintUsed = true;
  if (rw::SceneObject* cover = Cover()) cover->SetActive(false);
}
