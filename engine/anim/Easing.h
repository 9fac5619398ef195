#pragma once
// The standard easing curves (the standard set): progress 0..1 in, eased progress
// out. Back and elastic overshoot outside 0..1 on purpose.

namespace rw {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// t is clamped to 0..1; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace rw
