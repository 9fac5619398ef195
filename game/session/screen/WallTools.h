#pragma once
// One tool hanging on the tool wall of the cleaning scene. It finds its catalogue record
// a moment after it is shown and stays on the wall only while the session may use that
// tool; presenting it glides it forward, frames it with its own camera view and fills the
// details panel (name, texts, the stock line).

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/ToolClen.h"

class WallTools : public rw::Component {
  RW_COMPONENT(WallTools)

  // The catalogue ToolID of this tool.
  int32_t ToolNum = 0;
  // Written to the log when presented.
  std::string TOolName;
  // Picture name shown as the icon of the tool in hand.
  std::string ToolView;
  glm::vec3 DefaultPos{0};
  glm::vec3 SelectedPos{0};
  // The camera rig view that frames this tool (inactive while not presented).
  rw::Handle<rw::SceneObject> VirtualCam;
  // Its catalogue record, found at run time (the player state owns it).
  ToolClen* ThisTool = nullptr;

  void OnEnable() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(VirtualCam); }

  void SetTool();
  void ShowToolDec();
  void SetToolData();
};
