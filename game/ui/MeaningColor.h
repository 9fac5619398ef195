#pragma once
// Keeps one graphic (an image or a text) in the colour of its meaning, so switching to the
// colour-blind-safe palette repaints progress bars and warnings wherever they are.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/ui/MeaningColors.h"

class MeaningColor : public rw::Component {
  RW_COMPONENT(MeaningColor)
  Meaning Role = Meaning::Progress;

  void Awake() override { Paint(); }
  void LateUpdate() override {
    if (Painted_ != MeaningColors::Generation()) Paint();
  }
  void Paint() {
    Painted_ = MeaningColors::Generation();
    const float alpha = Target() ? Target()->color.a : 1;
    if (rw::Graphic* g = Target()) g->color = glm::vec4(glm::vec3(MeaningColors::Of(Role)), alpha);
  }
  // Puts the component on `g`'s object with `role` and paints it now.
  static MeaningColor* On(rw::Graphic& g, Meaning role) {
    auto* m = g.Object().AddComponent<MeaningColor>();
    m->Role = role;
    m->Paint();
    return m;
  }

 private:
  rw::Graphic* Target() const { return Object().GetComponent<rw::Graphic>(); }
  int Painted_ = -1;
};
