#pragma once
// An on/off switch: a click flips `isOn` and calls onValueChanged; `graphic` (the check
// mark) is shown while on. Setting isOn from code also calls onValueChanged, on the
// next layout pass, as the player's click would.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace rw {

class Toggle : public Selectable {
  RW_COMPONENT(Toggle)
  bool isOn = false;
  Handle<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  // Changes the state without calling the listeners.
  void SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Last_ = on;
    Seen_ = true;
  }
  bool OnPointerClick(PointerEvent&) override {
    if (IsInteractable()) isOn = !isOn;
    Notify();
    return true;
  }
  void OnLayout() override;
  void RemapReferences(const CloneMap& map) override {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
  }

 private:
  void Notify();
  bool Last_ = false;
  bool Seen_ = false;
};

}  // namespace rw
