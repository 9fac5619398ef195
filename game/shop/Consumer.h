#pragma once
// One customer: walks to its place in the line (or, once rejected, to the exit), stands
// there playing "Waiting", and at the counter's trigger becomes the current customer and
// opens the intake panel for its rug. It carries its rug rolled up, showing the rug's
// dirty picture.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Animator;
class NavMeshAgent;
class MeshRenderer;
}  // namespace rw
class CustomerSpawnner;
class CarpetToolLayerHandlers;

class Consumer : public rw::Component {
  RW_COMPONENT(Consumer)

  rw::Handle<rw::Animator> animator;
  rw::Handle<rw::NavMeshAgent> agent;
  rw::Handle<CustomerSpawnner> manager;
  rw::Handle<rw::MeshRenderer> rugRenderer;
  rw::Handle<CarpetToolLayerHandlers> CustomerCarpet;
  bool RejectedCus = false;
  glm::vec3 NextPos{0};
  bool waiting = false;
  float duration = 0.5f;

  static constexpr float ArrivalDistance = 1.0f;
  static constexpr float RejectedLifetime = 5.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const rw::Contact& other) override;
  void RemapReferences(const rw::CloneMap& map) override;

  void CustomerDetails();
  void StopAgent();
  void Rejected();
  rw::Routine ReduceCollider();

 private:
  void PlayState(const char* state);
  void StandHere();
  // Where it stands while waiting: a neighbour brushing past pushes it, and it steps back.
  glm::vec3 StandAt_{0};
  bool Standing_ = false;
};
