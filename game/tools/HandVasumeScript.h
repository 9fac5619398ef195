#pragma once
// The hand vacuum: hovers at 1 m, follows the finger smoothly (it keeps easing toward the
// last point even when the finger is over nothing), sucks with a three-part motor sound,
// and cleans whatever the rug's rule gave it; it never changes its decal's mask itself.

#include "game/tools/HoverTool.h"

class HandVasumeScript : public HoverTool {
  RW_COMPONENT(HandVasumeScript)

  bool UsingTool = false;
  bool isPlayingSecondClip = false;

  void Start() override;
  void ResetTool() override;

  void PlaySoundWithSequence();
  rw::Routine PlayNextClipWhenDone(int ClipNo, bool loop);

 protected:
  void Press() override;
  void Hold() override;
};
