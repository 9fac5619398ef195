#pragma once
// The mud stain remover: a continuous spray held over the mud. The plain common cycle:
// the mist runs, the spray sound loops and the tool works while the finger is held.

#include "game/tools/HoverTool.h"

class MudStainRemoval : public HoverTool {
  RW_COMPONENT(MudStainRemoval)
  void Awake() override { SetSoundValue(); }
};
