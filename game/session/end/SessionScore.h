#pragma once
// The arithmetic of a session's result, apart from the scene: the score from the required
// tool kinds, the rounding every shown score and coin reward uses, and the experience a
// score earns. The end sequence (SessionEnd) feeds it and writes the results.

#include <cstdint>

namespace SessionScore {
// Score 0..10 from how many of the rug's required kinds are still missing; logs each step
// ("Tool usage score: ...", "Progress factor: ...", "Final score before clamping: ...",
// "Final clamped score: ..."). A rug without required kinds scores 0 with a warning.
float CalculateScore(int requiredToolsCount, int correctToolLeft, float progressPercentage);

// Nearest integer, halves to the even neighbour (6.5 -> 6, 7.5 -> 8, -2.5 -> -2).
int32_t RoundHalfEven(float value);

// base x trunc(score) / 10 in integers truncating toward zero (base 50, score 7.9: 35).
int32_t ExperienceFor(int32_t base, float score);
}  // namespace SessionScore
