#pragma once
// Ties scene effects to the tool in the player's hand: while the session's current tool
// is one of `Tools` and out in the rug view (its object active), the water spawners on
// this object (WaterBender, WaterBallControll, WaterTubeController) have `_update` set
// and `Shown` is active; otherwise neither. It only looks at the session, so a scene
// without one leaves everything off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"

class ToolInHandLink : public rw::Component {
  RW_COMPONENT(ToolInHandLink)

  std::vector<TType> Tools;
  rw::Handle<rw::SceneObject> Shown;

  bool InHand() const;
  void Start() override { Apply(InHand()); }
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Shown); }

 private:
  void Apply(bool on);
  bool On_ = false;
};
