#pragma once
// The scene switch: GoToScene(name) loads the scene of that name at the end of the frame.

#include <string>

#include "engine/core/Component.h"

class MainMenu : public rw::Component {
  RW_COMPONENT(MainMenu)

  void GoToScene(const std::string& LoadScene);
};
