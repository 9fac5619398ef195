#pragma once
// The customer queue in front of the counter. Made by the hub's customer button, it
// spawns one customer per city house whose job is done (at most one per spawn position),
// each with a different figure and a rug drawn from the player's whole rug list; they
// walk to their places in the line, and the first at the counter opens the intake panel.
// Rejecting moves the line up; the last rejection sends the hub back to its main view.
//
// Positions are marker objects of the queue (their world positions count). Figures are
// template names; each spawn uses one up.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class Consumer;
class CarpetToolLayerHandlers;

class CustomerSpawnner : public rw::Component {
  RW_COMPONENT(CustomerSpawnner)

  inline static rw::Handle<CustomerSpawnner> Instance;
  // Draws of figures and rugs: 0 seeds from the system; scripts and tests fix it.
  inline static uint32_t RandomSeed = 0;

  std::vector<std::string> customerPrefabs;
  std::vector<rw::Handle<Consumer>> activeCustomers;
  std::vector<rw::Handle<CarpetToolLayerHandlers>> RugsToBeAssigned;
  int32_t maxCustomers = 0;
  rw::Handle<rw::SceneObject> CamPos;
  rw::Handle<rw::SceneObject> CustomerCamPos;
  rw::Handle<Consumer> _currentCustomer;
  rw::Handle<rw::SceneObject> targetPos1;
  rw::Handle<rw::SceneObject> RejecttargetPos1;
  std::vector<rw::Handle<rw::SceneObject>> WaitPos;
  std::vector<rw::Handle<Consumer>> CustomersList;
  bool FisrtCamChanged = false;
  std::vector<rw::Handle<rw::SceneObject>> SpawnPos;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SpawnInitialCustomers();
  void SpawnCustomerAtPosition(int32_t positionIndex, int32_t i);
  // The intake panel's reject button, as the queue sees it.
  void RejectCurrentCustomer();
  // Where the customer at line index k stands.
  glm::vec3 WaitPosition(size_t k) const;
  int32_t LineIndex(const Consumer& c) const;

 private:
  std::mt19937 Random_;
};
