#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace rw {
static Clock& C() { return World::Current().GetClock(); }

float Time::DeltaTime() { return C().InFixedStep ? C().FixedDeltaTime : C().DeltaTime; }
float Time::UnscaledDeltaTime() { return C().UnscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().FixedDeltaTime; }
float Time::TimeScale() { return C().TimeScale; }
void Time::SetTimeScale(float scale) {
  // Below 0 (and NaN) freezes; above the maximum runs at the maximum, so one frame's scaled
  // step stays a size every loop that spends it can count down.
  C().TimeScale = !(scale > 0) ? 0 : std::min(scale, MaxTimeScale);
}
double Time::Now() { return C().InFixedStep ? C().FixedTime : C().Time; }
double Time::UnscaledNow() { return C().UnscaledTime; }
long Time::FrameCount() { return C().FrameCount; }
}  // namespace rw
