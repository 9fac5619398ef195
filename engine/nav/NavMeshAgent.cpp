#include "engine/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavService.h"

namespace rw {
namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
// Goals this close to the mesh count as on it (the mesh floats a cell above the floor and
// its edges are sampled on the grid).
constexpr float OnMeshTolerance = 0.15f;
}  // namespace

bool NavMeshAgent::SetDestination(const glm::vec3& goal) {
  // The same goal again changes nothing: game code may ask every frame.
  if (HasRequest_ && glm::length(goal - Requested_) < 1e-4f) return true;
  HasRequest_ = true;
  Requested_ = goal;
  NavService& nav = NavService::Current();
  if (Id_ < 0) {
    // Not on the mesh yet (it is built at the next frame): walk once placed.
    Moving_ = true;
    Target_ = goal;
    return true;
  }
  const glm::vec3 from = nav.Backend().Position(Id_);
  glm::vec3 nearest;
  if (!nav.Reachable(from, goal, nearest)) {
    Log::Warning("nav: {} has no way towards ({:.2f}, {:.2f}, {:.2f}) and stands still", Object().Name(), goal.x, goal.y,
              goal.z);
    nav.Backend().Stop(Id_);
    Moving_ = false;
    Target_ = from;
    return false;
  }
  if (FlatDistance(nearest, goal) > OnMeshTolerance)
    Log::Warning("nav: {} cannot reach ({:.2f}, {:.2f}, {:.2f}); it stops at the nearest point ({:.2f}, {:.2f}, {:.2f})",
              Object().Name(), goal.x, goal.y, goal.z, nearest.x, nearest.y, nearest.z);
  Target_ = nearest;
  Moving_ = true;
  Replans_ = 0;
  Stalled_ = 0;
  SideStep_ = 0;
  nav.Backend().SetTarget(Id_, nearest);
  return true;
}

void NavMeshAgent::Stop() {
  HasRequest_ = false;
  Moving_ = false;
  Velocity_ = glm::vec3(0);
  if (Id_ >= 0) NavService::Current().Backend().Stop(Id_);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
  NavService& nav = NavService::Current();
  const bool wasMoving = Moving_;
  nav.Unregister(this);
  GetTransform().SetPosition(position);
  nav.Register(this);
  HasRequest_ = wasMoving;
  Moving_ = wasMoving;
}

float NavMeshAgent::RemainingDistance() const {
  return Moving_ ? FlatDistance(GetTransform().Position(), Target_) : 0.0f;
}

void NavMeshAgent::OnEnable() { NavService::Current().Register(this); }
void NavMeshAgent::OnDisable() {
  Moving_ = false;
  NavService::Current().Unregister(this);
}

}  // namespace rw
