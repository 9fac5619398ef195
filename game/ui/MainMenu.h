#pragma once
// The scene switch: GoToScene(name) loads the scene of that name at the end of the frame.
// Until the shop hub exists the first scene also starts the next rug from here:
// NextRug() is the first rug of the player's list not cleaned yet, or, once every rug
// has been cleaned, the one after the rug played last.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class GameHandler;

class MainMenu : public rw::Component {
  RW_COMPONENT(MainMenu)

  void GoToScene(const std::string& LoadScene);

  static int32_t NextRug(const GameHandler& player);
  // Points the player state at NextRug() and loads the cleaning scene.
  void StartNextSession();
};
