#pragma once
// On each foam blob's bubble: tells the session about the new blob, so the tools that
// restore foam colliders find it, and keeps the room's foam bounded: past MaxRoomFoam
// blobs the oldest one pops. Each soap effect bounds its own blobs, but every soap taken
// anew brings a new effect, so only a count across the room holds the total.
// The blob is the bubble's parent (the foam template's root); a bubble without a parent
// counts itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class FoamInSession : public rw::Component {
  RW_COMPONENT(FoamInSession)
 public:
  // The most foam blobs in the room at once.
  static constexpr int MaxRoomFoam = 64;

  void Awake() override;

  // The blobs alive in the room, oldest first (dead ones are dropped on the next blob).
  static std::vector<rw::Handle<rw::SceneObject>>& Live();
};
