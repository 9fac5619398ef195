#pragma once
// The bug spray (the moth cleaner's behaviour): a continuous aerosol. Over the rug and the
// floor it switches the floor layers like every bottle, but it never stops the rug's dirt
// fade: the spray only kills what lives in the pile, it does not loosen dirt.

#include "game/tools/sprays/SprayBottle.h"

class BugSpreyScript : public SprayBottle {
  RW_COMPONENT(BugSpreyScript)
  void Start() override { SetSoundValue(); }
  // The plain reset, the hiss stopped first.
  void ResetTool() override;

 protected:
  void SurfaceRule(const std::string& tag) override;
};
