/*
 * Creates the customers in Awake and from then on keeps their order in the line. CustomersList is
 * that order: each Consumer asks LineIndex for its place and WaitPosition for the matching spot,
 * so taking an entry out moves everyone behind it up by one.
 */
#include "game/shop/CustomerSpawnner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/GameHandler.h"
#include "game/shop/Canvasmanager.h"
#include "game/shop/Consumer.h"

void CustomerSpawnner::Awake() {
  activeCustomers.clear();
  Instance.Reset(this);
  Random_.seed(RandomSeed != 0 ? RandomSeed : std::random_device{}());
  GameHandler* player = GameHandler::instance.Get();
  RugsToBeAssigned = player ? player->Rugs : std::vector<rw::Handle<CarpetToolLayerHandlers>>{};
  const int32_t done =
      player ? static_cast<int32_t>(std::count(player->HousesCleaned.begin(), player->HousesCleaned.end(), 1)) : 0;
  // Five finished houses and three spawn positions give three customers.
  maxCustomers = std::min(done, static_cast<int32_t>(SpawnPos.size()));
  SpawnInitialCustomers();
}

void CustomerSpawnner::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset(nullptr);
}

void CustomerSpawnner::RemapReferences(const rw::CloneMap& map) {
  map.Remap(CamPos);
  map.Remap(CustomerCamPos);
  map.Remap(targetPos1);
  map.Remap(RejecttargetPos1);
  map.Remap(WaitPos);
  map.Remap(SpawnPos);
}

// Each position is tried at most once; one where the spawn fails stays empty.
void CustomerSpawnner::SpawnInitialCustomers() {
  for (int32_t i = 0; static_cast<int32_t>(activeCustomers.size()) < maxCustomers && i < static_cast<int32_t>(SpawnPos.size());
       ++i)
    SpawnCustomerAtPosition(0, i);
}

void CustomerSpawnner::SpawnCustomerAtPosition(int32_t /*positionIndex*/, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(SpawnPos.size()) || customerPrefabs.empty()) return;
  const size_t t = std::uniform_int_distribution<size_t>(0, customerPrefabs.size() - 1)(Random_);
  if (RugsToBeAssigned.empty()) {
    rw::Log::Warning("shop: no rugs for customers to bring");
    return;
  }
  // The drawn rug stays in the list, so two customers may bring the same one.
  const size_t r = std::uniform_int_distribution<size_t>(0, RugsToBeAssigned.size() - 1)(Random_);
  rw::SceneObject* figure = rw::Instantiate(customerPrefabs[t], SpawnPos[static_cast<size_t>(i)].Get());
  Consumer* c = figure ? figure->GetComponent<Consumer>() : nullptr;
  if (!c) {
    rw::Log::Error("shop: the customer template '{}' has no Consumer", customerPrefabs[t]);
    if (figure) rw::Destroy(figure);
    return;
  }
  // Appending puts the customers in line in the order they are spawned.
  CustomersList.emplace_back(c);
  c->manager.Reset(this);
  c->CustomerCarpet = RugsToBeAssigned[r];
  activeCustomers.emplace_back(c);
  // A used entry leaves the list so that it cannot be drawn again. This comes last because t is an
  // index into the list as it was when drawn.
  customerPrefabs.erase(customerPrefabs.begin() + static_cast<std::ptrdiff_t>(t));
}

glm::vec3 CustomerSpawnner::WaitPosition(size_t k) const {
  if (k < WaitPos.size() && WaitPos[k]) return WaitPos[k]->GetTransform().Position();
  // More customers than places: the rest wait at the last place.
  for (size_t j = WaitPos.size(); j-- > 0;)
    if (WaitPos[j]) return WaitPos[j]->GetTransform().Position();
  return GetTransform().Position();
}

int32_t CustomerSpawnner::LineIndex(const Consumer& c) const {
  for (size_t k = 0; k < CustomersList.size(); ++k)
    if (CustomersList[k].Get() == &c) return static_cast<int32_t>(k);
  return -1;
}

void CustomerSpawnner::RejectCurrentCustomer() {
  Consumer* current = _currentCustomer.Get();
  if (!current) return;
  std::erase_if(CustomersList, [current](const rw::Handle<Consumer>& h) { return !h || h.Get() == current; });
  // Those left must drop their waiting state, or they would go on holding their old spots instead
  // of walking to their new places.
  for (auto& c : CustomersList) c->waiting = false;
  // Update chooses the exit marker by this flag, so it is set before Rejected releases the
  // customer to walk.
  current->RejectedCus = true;
  current->Rejected();
  if (CustomersList.empty())
    if (Canvasmanager* hub = Canvasmanager::Instance.Get()) hub->GoBackMainCamBTN();
}
