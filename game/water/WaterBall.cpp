/*
 * Flies a ball in a straight line to a target and ends it in a splash. Throw starts the Flight
 * routine, which moves the ball frame by frame and then calls Land to stop the particles, place
 * the effects and schedule the object's removal.
 */
#include "game/water/WaterBall.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/water/WaterFacing.h"

void WaterBall::RemapReferences(const rw::CloneMap& map) { map.Remap(_WaterBallParticleSystem); }

void WaterBall::Throw(const glm::vec3& target) {
  // A new throw replaces a flight still under way; otherwise two routines would both set the
  // position.
  StopAllRoutines();
  StartRoutine(Flight(target));
}

rw::Routine WaterBall::Flight(glm::vec3 target) {
  float progress = 0;
  const glm::vec3 start = GetTransform().Position();
  while (progress < 1) {
    // The curve turns progress into a share of the path; clamping keeps the ball between start and
    // target even where the curve leaves 0 to 1.
    const float fraction = std::clamp(_SpeedCurve.Evaluate(progress), 0.0f, 1.0f);
    GetTransform().SetPosition(start + (target - start) * fraction);
    if (glm::distance(GetTransform().Position(), target) < LandingDistance) break;
    // Progress counts flight time, not distance: at _Speed 2 a flight takes about half a second at
    // most, however far the target is.
    progress += rw::Time::DeltaTime() * _Speed;
    co_await rw::WaitNextFrame{};
  }
  Land(start, target);
}

void WaterBall::Land(const glm::vec3& start, const glm::vec3& target) {
  Landed_ = true;
  if (_WaterBallParticleSystem) _WaterBallParticleSystem->Stop(true);
  const glm::vec3 heading = water::Horizontal(target - start);
  water::PlaceEffect(_SplashPrefab, target, heading);
  // Straight down the water only splashes; from the side some of it runs on.
  const glm::vec3 back = start - target;
  const float len = glm::length(back);
  // The angle between straight up and the line back to the start: 0 degrees for a throw from
  // directly above, 90 for a level one. A throw of no length counts as 0, which also avoids
  // dividing by zero.
  const float fromUp = len > 0 ? glm::degrees(std::acos(std::clamp(back.y / len, -1.0f, 1.0f))) : 0.0f;
  if (fromUp > SpillAngle) water::PlaceEffect(_SpillPrefab, target, heading);
  rw::Destroy(&Object(), DestroyDelay);
}
