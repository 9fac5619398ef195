#pragma once
// A button: a click while `interactable` calls onClick.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace rw {

class Button : public Selectable {
  RW_COMPONENT(Button)
  UIEvent<> onClick;

  bool OnPointerClick(PointerEvent&) override {
    if (IsInteractable()) onClick.Invoke();
    return true;
  }
};

}  // namespace rw
