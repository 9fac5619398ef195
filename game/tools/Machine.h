#pragma once
// The rotary floor machine: glides and foams as every rotary does (RotaryTool), and its
// motor runs in three parts (start, loop, stop). It never changes what its decal may clean:
// the rug's rule decides that when the machine is taken.

#include "game/tools/RotaryTool.h"

class Machine : public RotaryTool {
  RW_COMPONENT(Machine)

  bool UsingTool = false;
  bool isPlayingSecondClip = false;

  void PlaySoundWithSequence();
  rw::Routine PlayNextClipWhenDone(int ClipNo, bool loop);

 protected:
  void StartMotor() override;
  void StopMotor() override;
};
