#pragma once
// A float over time from keyframes. Between two keys the value follows the first key's
// easing (Linear by default; Ease::InOutSine gives the smooth in-and-out designers like).
// Before the first key and after the last the end values hold. Used for clip tracks,
// particle size over life, and speed curves.

#include <vector>

#include "engine/anim/Easing.h"

namespace rw {

struct CurveKey {
  float Time = 0;
  float Value = 0;
  Ease ToNext = Ease::Linear;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<CurveKey> keys);
  static AnimationCurve Constant(float value);
  static AnimationCurve Line(float t0, float v0, float t1, float v1, Ease ease = Ease::Linear);

  // Keeps the keys sorted by time.
  void AddKey(float time, float value, Ease toNext = Ease::Linear);
  float Evaluate(float time) const;
  // The value of the last key at or before `time` (switches, not blends).
  float EvaluateStep(float time) const;
  bool Empty() const { return Keys_.empty(); }
  float EndTime() const { return Keys_.empty() ? 0.0f : Keys_.back().Time; }
  const std::vector<CurveKey>& Keys() const { return Keys_; }

 private:
  std::vector<CurveKey> Keys_;
};

}  // namespace rw
