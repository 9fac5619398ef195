/*
 * Registers each new foam blob with the session and in one static list shared by the whole room,
 * then destroys the oldest ones above the bound.
 */
#include "game/scenery/FoamInSession.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/session/GameManager.h"

void FoamInSession::Awake() {
  if (GameManager::instance) GameManager::instance->FoamParticles.emplace_back(ObjectPtr());
  auto& live = Live();
  // Blobs already gone must not count towards the 64, or living ones would pop early.
  std::erase_if(live, [](const auto& h) { return !h; });
  live.emplace_back(Object().Parent() ? Object().Parent() : &Object());
  while (static_cast<int>(live.size()) > MaxRoomFoam) {
    rw::Destroy(live.front().Get());
    live.erase(live.begin());
  }
}

std::vector<rw::Handle<rw::SceneObject>>& FoamInSession::Live() {
  static std::vector<rw::Handle<rw::SceneObject>> live;
  return live;
}
