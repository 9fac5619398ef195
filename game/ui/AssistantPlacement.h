#pragma once
// Keeps the cleaning scene's assistant where it is seen and covers nothing: in the rug
// view at the left edge below the tool-complete bar, over the end panel in the free
// corner under the before/after picture (drawn above the panel, for the high-score
// praise), and out of sight at the tool wall, whose list and details fill both sides.
// Hiding fades it out instead of deactivating it, so the assistant's schedule runs on.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class AssistantPlacement : public rw::Component {
  RW_COMPONENT(AssistantPlacement)

  rw::Handle<rw::SceneObject> WallView;  // shown while the tool wall is up
  rw::Handle<rw::SceneObject> EndView;   // shown while the end panel is up

  // Top-left corners in canvas units (1280x720).
  static constexpr glm::vec2 RugSpot{16, 462};
  static constexpr glm::vec2 EndSpot{80, 578};

  void LateUpdate() override;
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(WallView);
    map.Remap(EndView);
  }
};
