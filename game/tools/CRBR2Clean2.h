#pragma once
// The twin-brush rotary: moves and foams like the rotary machine (RotaryTool), but its motor
// is one sound, started once per press and stopped on release, with no start or stop part.

#include "game/tools/RotaryTool.h"

class CRBR2Clean2 : public RotaryTool {
  RW_COMPONENT(CRBR2Clean2)

 protected:
  void StartMotor() override {}
  void StopMotor() override;
};
