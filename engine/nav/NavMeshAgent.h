#pragma once
// A figure walking on the navigation mesh. SetDestination starts a walk (or changes its
// goal), Stop brakes and stands still, and a later SetDestination walks on. On arriving
// within `StoppingDistance` (horizontally) of its goal the agent stops by itself.
//
// A goal that cannot be reached (inside a fixture, off the floor, on another island) is
// replaced by the nearest reachable point, with one log line per such goal. The agent
// owns its object's position while it is enabled: it writes it after every crowd step;
// Warp moves it somewhere else at once.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rw {

class NavService;

class NavMeshAgent : public Component {
  RW_COMPONENT(NavMeshAgent)
  float Speed = 1.5f;            // metres per second
  float Radius = 0.3f;           // metres kept from others
  float Height = 1.8f;
  float Acceleration = 8;        // metres per second squared, braking too
  float StoppingDistance = 0.1f; // arrival distance, metres
  bool UpdateRotation = true;    // turn to face the way it walks

  // False when no point near the goal can be reached (the agent then stands still).
  bool SetDestination(const glm::vec3& goal);
  void Stop();
  void Warp(const glm::vec3& position);

  bool IsStopped() const { return !Moving_; }
  bool HasPath() const { return Moving_; }
  // The point the agent walks to (the reachable one, after an unreachable goal).
  glm::vec3 Destination() const { return Target_; }
  float RemainingDistance() const;
  glm::vec3 Velocity() const { return Velocity_; }
  bool IsPlaced() const { return Id_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavService;
  int Id_ = -1;
  bool Moving_ = false;
  bool HasRequest_ = false;
  glm::vec3 Requested_{0};
  glm::vec3 Target_{0};
  glm::vec3 Velocity_{0};
  int Replans_ = 0;
  float Stalled_ = 0;   // seconds spent barely moving while walking
  float SideStep_ = 0;  // seconds left of a step aside
  float SentSpeed_ = -1, SentRadius_ = -1, SentAccel_ = -1;
};

}  // namespace rw
