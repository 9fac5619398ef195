#pragma once
// Lets the player pick a tool straight off the wall: a click on a wall tool while the
// wall view is up presents it, exactly as its button in the tool list does. Sits beside
// the GamePlayCanvas; the wall tools carry colliders on the layer named in ToolLayer.

#include <string>

#include "engine/core/Component.h"

class WallToolPicker : public rw::Component {
  RW_COMPONENT(WallToolPicker)

  std::string ToolLayer = "Tools";

  void Update() override;
};
