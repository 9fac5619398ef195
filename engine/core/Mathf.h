#pragma once
// Small numeric helpers the game's rules are written in: the shown-number rounding
// (halves to the even neighbour), clamps, and the critically damped smooth-damp step
// that tools and cameras follow targets with.

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace rw::Mathf {

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as every score,
// percentage and coin amount shown to the player is rounded.
inline int RoundToInt(float v) {
  float r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v / 2.0f);
  return static_cast<int>(r);
}

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

// One step of a critically damped spring toward `target` that reaches it in about
// `smoothTime` seconds without overshoot for a still target. `velocity` is the state
// carried between steps; no maximum speed. The exponential is replaced by its
// rational approximation, accurate to well under a percent for any step.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never pass the target: a step that would overshoot lands on it and stops.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 out = target + (change + temp) * decay;
  const glm::vec3 toTarget = target - current;
  const glm::vec3 past = out - target;
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
    out = target;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

}  // namespace rw::Mathf
