#pragma once
// The keyboard and controller actions that work on every screen: the settings key (and a
// controller's Start) opens the settings panel or closes it, unless a dimmed panel above the
// main canvas (sign-up, news, a tutorial step) has the player's attention; the list keys (and the
// shoulder buttons) move the list under the pointer by a row. Lives on the lasting shell
// object, so every scene has it.

#include "engine/core/Component.h"

class ShellKeys : public rw::Component {
  RW_COMPONENT(ShellKeys)
  // Canvas units a list moves per press.
  float RowStep = 96;

  // Defines the game's keyboard actions with their default keys (once at start-up).
  static void DefineActions();
  void Update() override;

 private:
  void ScrollListUnderPointer(float rows);
  // True when what the player sees in the middle of the screen belongs to a canvas drawn
  // over the main one: settings opened now would sit hidden under it.
  static bool AnOverlayHoldsTheScreen();
};
