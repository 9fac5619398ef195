/*
 * Holds keyframes in a vector and reads a value at a time, blended by Evaluate or switched by
 * EvaluateStep. Keys enter only through AddKey, which keeps the time order both readers rely on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace rw {

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys) {
  for (const auto& k : keys) AddKey(k.Time, k.Value, k.ToNext);
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve{{0, value}}; }

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1, Ease ease) {
  AnimationCurve c;
  c.AddKey(t0, v0, ease);
  c.AddKey(t1, v1);
  return c;
}

void AnimationCurve::AddKey(float time, float value, Ease toNext) {
  // A key with a time already present goes after the earlier one, which makes a jump at that time.
  auto it = std::upper_bound(Keys_.begin(), Keys_.end(), time, [](float t, const CurveKey& k) { return t < k.Time; });
  Keys_.insert(it, CurveKey{time, value, toNext});
}

float AnimationCurve::Evaluate(float time) const {
  if (Keys_.empty()) return 0;
  if (time <= Keys_.front().Time) return Keys_.front().Value;
  if (time >= Keys_.back().Time) return Keys_.back().Value;
  // The returns above leave a time strictly between the end keys, so `next` has a key before it
  // and is never end(). Linear keys (0, 0) and (2, 10) at 0.5 give p = 0.25 and the value 2.5.
  auto next = std::upper_bound(Keys_.begin(), Keys_.end(), time, [](float t, const CurveKey& k) { return t < k.Time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  float span = b.Time - a.Time;
  float p = span > 0 ? (time - a.Time) / span : 1.0f;
  return a.Value + (b.Value - a.Value) * rw::Evaluate(a.ToNext, p);
}

float AnimationCurve::EvaluateStep(float time) const {
  if (Keys_.empty()) return 0;
  float v = Keys_.front().Value;
  for (const auto& k : Keys_)
    if (k.Time <= time) v = k.Value;
  return v;
}

}  // namespace rw
