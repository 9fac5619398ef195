#pragma once
// Game time as components see it. Frame time is scaled by the global time scale
// (0 freezes game time: fixed steps, scaled waits and delayed calls stand still, while
// per-frame hooks still run with a delta of 0). Unscaled time always goes on.
// Inside a fixed step DeltaTime() answers the fixed step.

namespace rw {

struct Clock {
  float DeltaTime = 0;           // scaled, clamped
  float UnscaledDeltaTime = 0;   // clamped
  float TimeScale = 1;
  float FixedDeltaTime = 0.02f;
  float MaximumDeltaTime = 1.0f / 3.0f;
  double Time = 0;               // scaled seconds since start
  double UnscaledTime = 0;
  double FixedTime = 0;
  double FixedAccumulator = 0;
  long FrameCount = 0;
  bool InFixedStep = false;
};

class Time {
 public:
  // The largest time scale: with the clamped frame time, a frame's step stays under a minute.
  static constexpr float MaxTimeScale = 100;
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double Now();
  static double UnscaledNow();
  static long FrameCount();
};

}  // namespace rw
