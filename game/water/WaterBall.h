#pragma once
// A ball of water thrown at a point: it flies from where it was to the target along
// `_SpeedCurve` (flight progress 0..1 to the share of the way covered), `_Speed` progress
// per second, and lands when it comes within 0.4 of the target or its progress reaches 1.
// Landing leaves a splash facing the way it flew and, when it came in from the side
// (more than 30 degrees from straight down), a spill as well; the ball goes 0.5 s later.

#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace rw {
class ParticleSystem;
}

class WaterBall : public rw::Component {
  RW_COMPONENT(WaterBall)

  rw::Handle<rw::ParticleSystem> _WaterBallParticleSystem;
  rw::AnimationCurve _SpeedCurve;
  float _Speed = 1;
  // Template names of the effects made where the ball lands.
  std::string _SplashPrefab, _SpillPrefab;

  static constexpr float LandingDistance = 0.4f;
  static constexpr float SpillAngle = 30;
  static constexpr float DestroyDelay = 0.5f;

  // Stops whatever the ball was doing and sends it to `target`.
  void Throw(const glm::vec3& target);
  bool Landed() const { return Landed_; }

  void RemapReferences(const rw::CloneMap& map) override;

 private:
  rw::Routine Flight(glm::vec3 target);
  void Land(const glm::vec3& start, const glm::vec3& target);
  bool Landed_ = false;
};
