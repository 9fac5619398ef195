#pragma once
// The wiper: the whole tool glides after the finger (a fixed share of the remaining way
// each frame), works only over the rug, and pushes the water off with downward strokes
// (the swipe tracker of Squeegee). A second decal, set once at creation, grows the wet
// look where the blade passes.
//
// Frame order: press, hold, release, rest, then the painter's ray mask back to
// `EnabledLayer` and the swipe tracking, so the mask a reset wrote lasts only inside the
// frame.

#include "game/tools/Squeegee.h"

class Wiper : public Squeegee {
  RW_COMPONENT(Wiper)

  rw::Handle<rw::PaintDecal> _waterGrowtDecal;
  float moveSpeed = 6;

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void HandleRaycastAndPosition();
};
