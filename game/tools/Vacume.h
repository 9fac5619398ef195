#pragma once
// The shop vacuum: its head sits on the point under the finger at once (no smoothing, no
// hover), it roars while pressed, and it ignores the interface guard. In its first frame
// it takes the rug's current stage layers as its whole decal mask, replacing what the
// rug's rule added. Its collider is on while pressed, so its passes count as use: a rug
// that requires the vacuum could otherwise never be finished. Being taken restores the
// colliders of the foam the brushes switched off.

#include "game/tools/ATool.h"

class Vacume : public ATool {
  RW_COMPONENT(Vacume)

  rw::Handle<rw::SceneObject> Particle1;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetTool();
};
