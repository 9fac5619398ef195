#pragma once
// Base of the controls (button, toggle, slider, input field): `interactable`, and the
// tint of its target graphic for the normal, hovered, pressed and unusable looks.
// An unusable control still catches the pointer, so taps do not fall through it.

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace rw {

class Selectable : public UIBehaviour {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // default: the graphic on the same object
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.75f, 0.75f, 0.75f, 0.5f};

  // Usable: its own flag and every enclosing CanvasGroup's.
  bool IsInteractable() const { return interactable && GroupAllows_; }
  void SetGroupAllows(bool allows) { GroupAllows_ = allows; }
  bool IsPressed() const { return Pressed_; }
  bool IsHovered() const { return Hovered_; }

  void OnPointerEnter(PointerEvent&) override { Hovered_ = true; }
  void OnPointerExit(PointerEvent&) override { Hovered_ = false; }
  bool OnPointerDown(PointerEvent&) override {
    Pressed_ = IsInteractable();
    return true;
  }
  bool OnPointerUp(PointerEvent&) override {
    Pressed_ = false;
    return true;
  }
  void OnLayout() override;
  void OnDisable() override { Pressed_ = Hovered_ = false; }
  void RemapReferences(const CloneMap& map) override { map.Remap(targetGraphic); }

 protected:
  bool Pressed_ = false, Hovered_ = false;
  bool GroupAllows_ = true;
};

}  // namespace rw
