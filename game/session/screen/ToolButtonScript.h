#pragma once
// One button of the session screen's tool list: shows the tool's picture and name and,
// when clicked, presents that tool on the wall.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Image;
class Text;
}  // namespace rw

class ToolButtonScript : public rw::Component {
  RW_COMPONENT(ToolButtonScript)

  // The catalogue ToolID of the tool this button presents.
  int32_t ToolNum = 0;
  rw::Handle<rw::Image> ToolImage;
  rw::Handle<rw::Text> ToolName;

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void ShowToolDes();
};
