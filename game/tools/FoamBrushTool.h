#pragma once
// The foam brush: the plain common cycle and nothing else. It loops its foam sound and
// its foam particles from press to release, works wherever the finger is (its collider
// stays on over the floor too), and follows only in frames where the pointer ray hits.

#include "game/tools/HoverTool.h"

class FoamBrushTool : public HoverTool {
  RW_COMPONENT(FoamBrushTool)

  void Start() override { SetSoundValue(); }
};
