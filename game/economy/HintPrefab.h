#pragma once
// One hint row of the hint panel: its number, the hint's text and the tool's picture,
// under a cover until it is uncovered (by using the tool, or a reveal). The cover is the
// fourth child (index 3) of the row's first child.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Image;
class Text;
}  // namespace rw

class HintPrefab : public rw::Component {
  RW_COMPONENT(HintPrefab)

  rw::Handle<rw::Text> HintNo;
  rw::Handle<rw::Text> HintDescription;
  rw::Handle<rw::Image> ToolImage;
  bool hintUsed = false;

  void RemapReferences(const rw::CloneMap& map) override;
  // The cover object, or null when the row is not built that way.
  rw::SceneObject* Cover() const;
  // Marks the row uncovered and hides its cover.
  void Uncover();
};
