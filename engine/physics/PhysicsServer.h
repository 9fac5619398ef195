#pragma once
// The physics service: one per World, stepping with the World's fixed step (after
// FixedUpdate) and calling the trigger and collision hooks of the components of both
// objects of every pair. Bullet does the work behind this header.
//
// Per fixed step, in this order:
//  1. colliders are synced: added, removed (disabled, inactive, destroyed), reshaped, and
//     moved to the transforms game code set; dynamic bodies moved by hand are teleported;
//  2. the simulation advances exactly one fixed step; dynamic bodies write their pose back;
//  3. events are delivered: every enter (trigger and collision) first, then every trigger
//     stay (Contact::StepTime = the fixed step), then every exit; within each group in the
//     order the colliders were registered. A pair gives at most one event per step: enter
//     on its first touching step, stay on each later one, exit on the first step apart.
// Hooks reach every enabled component of an active object, first on the lower-numbered
// collider's object. When an earlier hook of the same step switched either collider off,
// a pending enter is dropped (the pair never began, so no exit follows) and a pending
// stay is skipped (its exit follows on the next step).
//
// Ray casts never hit triggers, nor disabled colliders or colliders on inactive objects.
// Only one server may be current; components find it through Current().

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Ray.h"

namespace rw {

class World;
class Collider;
class SceneObject;

class PhysicsServer {
 public:
  explicit PhysicsServer(World& world);
  ~PhysicsServer();
  PhysicsServer(const PhysicsServer&) = delete;
  PhysicsServer& operator=(const PhysicsServer&) = delete;

  // Null when no server is running.
  static PhysicsServer* Current();

  void SetGravity(const glm::vec3& g);
  glm::vec3 Gravity() const;

  // Closest non-trigger hit within maxDistance on the layers of `mask`.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = RayInfinity, LayerMask mask = AllLayers);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = RayInfinity,
               LayerMask mask = AllLayers);
  // Every non-trigger hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = RayInfinity, LayerMask mask = AllLayers);
  // The nearest hit on the colliders of `target` alone (its children not included), as if
  // RaycastAll had been searched for that object; only that object's colliders are synced.
  bool RaycastObject(const Ray& ray, const SceneObject& target, RaycastHit& hit, float maxDistance = RayInfinity,
                     LayerMask mask = AllLayers);
  // Through the main camera (MainCameraRay); false when no camera is installed.
  bool RaycastFromScreen(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance = RayInfinity,
                         LayerMask mask = AllLayers);

  // Brings the physics world up to date with the scene without stepping. Ray casts do
  // this themselves, so a collider moved or switched off this frame is seen at once.
  void SyncTransforms();
  // For a run of casts between which nothing in the scene changes (a particle system's
  // sweeps): the world is synced once when the batch opens, and the casts inside it do not
  // sync again. Batches nest; the outermost one syncs.
  class QueryBatch {
   public:
    explicit QueryBatch(PhysicsServer& server);
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    PhysicsServer& Server_;
  };

  // One fixed step (the World calls this; tests and benchmarks may too).
  void Step(float dt);

  // For tests and the debug dump.
  int ColliderCount() const;
  int ActivePairCount() const;

  void Register(Collider* collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> Impl_;
  World& World_;
  PhysicsServer* Previous_ = nullptr;
};

// Ray casts on the current server, as game code writes them. Without a server they hit
// nothing and say so once in the log.
namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = RayInfinity, LayerMask mask = AllLayers);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = RayInfinity, LayerMask mask = AllLayers);
bool RaycastFromScreen(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance = RayInfinity,
                       LayerMask mask = AllLayers);
}  // namespace Physics

}  // namespace rw
