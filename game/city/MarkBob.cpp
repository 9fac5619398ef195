/*
 * Offsets the object's local height by a sine of the clock.
 */
#include "game/city/MarkBob.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MarkBob::Awake() { Base_ = GetTransform().LocalPosition; }

void MarkBob::Update() {
  const float t = static_cast<float>(rw::Time::Now()) + Phase;
  // A Period of zero or less holds the mark still.
  const float w = Period > 0 ? 6.2831853f / Period : 0;
  GetTransform().LocalPosition = Base_ + glm::vec3(0, Amplitude * std::sin(w * t), 0);
}
