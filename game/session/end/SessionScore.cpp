/*
 * Turns tool use and a progress percentage into a clamped score, and scores into whole numbers and
 * experience. The functions keep no state, and each has a defined result for degenerate input.
 */
#include "game/session/end/SessionScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

float SessionScore::CalculateScore(int requiredToolsCount, int correctToolLeft, float progressPercentage) {
  if (requiredToolsCount <= 0) {
    rw::Log::Warning("Required tools count must be greater than 0.");
    return 0.0f;
  }
  // With 5 kinds required, 1 left and a percentage of 20, this gives 4 / 5 * 10 = 8, the factor is
  // 0.8 and the score 6.4. Percentages above 70 lower it no further, as the factor stops at 0.3.
  const float toolScore =
      static_cast<float>(requiredToolsCount - correctToolLeft) / static_cast<float>(requiredToolsCount) * 10.0f;
  rw::Log::Info("Tool usage score: {}", toolScore);
  const float progressFactor = std::max(1.0f - progressPercentage / 100.0f, 0.3f);
  rw::Log::Info("Progress factor: {}", progressFactor);
  const float raw = toolScore * progressFactor;
  rw::Log::Info("Final score before clamping: {}", raw);
  const float clamped = std::clamp(raw, 0.0f, 10.0f);
  rw::Log::Info("Final clamped score: {}", clamped);
  return clamped;
}

int32_t SessionScore::RoundHalfEven(float value) {
  if (!std::isfinite(value)) return 0;
  // Written out rather than left to the floating-point rounding mode.
  const double v = value;
  double r = std::round(v);
  // Halving first picks the even neighbour: 7.5 / 2 = 3.75 rounds to 4, giving 8.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(r, lo, hi));
}

int32_t SessionScore::ExperienceFor(int32_t base, float score) {
  // The clamp keeps the cast within int32_t, and the 64-bit product below cannot overflow.
  const int32_t whole = std::isfinite(score) ? static_cast<int32_t>(std::trunc(std::clamp(score, -1e6f, 1e6f))) : 0;
  return static_cast<int32_t>(static_cast<int64_t>(base) * whole / 10);
}
