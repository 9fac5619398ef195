#pragma once
// One required-tool row of the intake panel: the tool's name and picture.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ToolsRequiredPrefabScript : public rw::Component {
  RW_COMPONENT(ToolsRequiredPrefabScript)
  rw::Handle<rw::Text> ToolName;
  rw::Handle<rw::Image> ToolPic;
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(ToolName);
    map.Remap(ToolPic);
  }
};
