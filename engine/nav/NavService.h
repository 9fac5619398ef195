#pragma once
// The navigation service: one per World. It builds one walkable mesh from every enabled
// NavMeshSurface of the scene, with every enabled NavMeshObstacle cut out, and moves the
// NavMeshAgents over it as one crowd that keeps its members apart.
//
// The mesh is built at the first frame after surfaces or obstacles came or went (so at
// scene start, once the scene's objects exist), before the agents move. A scene without a
// surface runs on the null backend: agents walk straight at their speed. The crowd moves
// after Update, so destinations set in Update take effect in the same frame.

#include <glm/vec3.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/NavBackend.h"
#include "engine/nav/NavTypes.h"

namespace rw {

class World;
class NavMeshAgent;

class NavService {
 public:
  NavService();
  ~NavService();
  static NavService& Of(World& world);
  static NavService& Current();

  NavBuildSettings Settings;

  // Rebuilds the mesh at the next frame (surfaces and obstacles call this themselves).
  void MarkDirty() { Dirty_ = true; }
  // Rebuilds now from the scene's surfaces; false when there is none or the build failed.
  bool Rebuild();
  bool HasMesh() const { return Backend_->HasMesh(); }
  const char* BackendName() const { return Backend_->Name(); }
  int BuildCount() const { return Builds_; }

  bool NearestPoint(const glm::vec3& p, float searchRadius, glm::vec3& nearest);
  // The reachable point nearest to `target` on a walk from `from`.
  bool Reachable(const glm::vec3& from, const glm::vec3& target, glm::vec3& nearest);
  bool RandomPoint(std::mt19937& rng, glm::vec3& point);

  // Moves the crowd one frame (the World calls this after Update).
  void Tick();
  void Step(float dt);

  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  NavBackend& Backend() { return *Backend_; }

 private:
  void EnsureBuilt();
  void Place(NavMeshAgent& agent);
  void Unjam(NavMeshAgent& agent, const glm::vec3& at);
  std::unique_ptr<NavBackend> Backend_;
  std::vector<NavMeshAgent*> Agents_;
  bool Dirty_ = true;
  int Builds_ = 0;
};

}  // namespace rw
