#pragma once
// What the navigation service asks of a path finder. Two exist: the mesh one (Recast and
// Detour, used whenever the scene has a walkable surface) and the null one (straight lines
// on open ground, for scenes and tests without a surface). The service owns one at a time.

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/nav/NavTypes.h"

namespace rw {

class NavBackend {
 public:
  virtual ~NavBackend() = default;
  virtual const char* Name() const = 0;

  // Replaces the mesh. False (with the reason) leaves the backend without one.
  virtual bool Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error) = 0;
  virtual bool HasMesh() const = 0;

  // Agents: -1 when the agent cannot be placed (no room, or too far from the mesh).
  virtual int AddAgent(const glm::vec3& position, const NavAgentParams& params) = 0;
  virtual void RemoveAgent(int id) = 0;
  virtual void SetAgentParams(int id, const NavAgentParams& params) = 0;
  // Walks towards `target`, which must be a reachable point (see Reachable()).
  virtual void SetTarget(int id, const glm::vec3& target) = 0;
  // An agent holding its place keeps its goal (it comes back when pushed off) but no
  // longer pushes its neighbours away.
  virtual void SetHolding(int id, bool holding) = 0;
  // Walks at `velocity` (no goal) until the next SetTarget or Stop.
  virtual void SetVelocity(int id, const glm::vec3& velocity) = 0;
  // Brakes and stays where it is until the next SetTarget.
  virtual void Stop(int id) = 0;
  virtual glm::vec3 Position(int id) const = 0;
  virtual glm::vec3 Velocity(int id) const = 0;
  // True when the agent has a goal but nothing left to steer for (its path ended short of
  // the goal, or planning it failed).
  virtual bool PathEnded(int id) const = 0;
  virtual void Update(float dt) = 0;

  // The reachable point nearest to `target` for a walk from `from`; false when neither
  // point is anywhere near the mesh.
  virtual bool Reachable(const glm::vec3& from, const glm::vec3& target, glm::vec3& nearest) const = 0;
  // The point of the mesh nearest to `p` within `searchRadius` (horizontally).
  virtual bool NearestPoint(const glm::vec3& p, float searchRadius, glm::vec3& nearest) const = 0;
  // A uniformly drawn walkable point; `random01` gives numbers in [0, 1).
  virtual bool RandomPoint(float (*random01)(void*), void* state, glm::vec3& point) const = 0;
};

std::unique_ptr<NavBackend> MakeRecastNavBackend();
std::unique_ptr<NavBackend> MakeNullNavBackend();

}  // namespace rw
