#pragma once
// Shows a slider's value beside it ("30 %" for a 0..1 slider, the whole number otherwise),
// however the value was set: dragged, set by a panel as it opens, or by a script.

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SliderValueText : public rw::Component {
  RW_COMPONENT(SliderValueText)
  rw::Handle<rw::Slider> Source;
  rw::Handle<rw::Text> Label;

  void LateUpdate() override {
    if (!Source || !Label) return;
    const float v = Source->value;
    const bool percent = Source->minValue == 0 && Source->maxValue == 1;
    Label->text = percent ? std::to_string(static_cast<int>(std::lround(v * 100))) + " %"
                          : std::to_string(static_cast<int>(std::lround(v)));
  }
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(Source);
    map.Remap(Label);
  }
};
