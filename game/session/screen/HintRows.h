#pragma once
// The session screen's paid hint reveal: one row per hint of the rug, each under a cover
// until bought. Rows are filled when the panel opens (the rug exists only from the
// session's first frame): a row shows the rug's hint of its number in its second child's
// text, and rows past the rug's hints are hidden. The reveal itself is the screen's
// (GamePlayCanvas::RevealHints).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class HintRows : public rw::Component {
  RW_COMPONENT(HintRows)
 public:
  std::vector<rw::Handle<rw::SceneObject>> Rows;

  void OnEnable() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Rows); }
};
