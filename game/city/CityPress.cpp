/*
 * Tells taps from drags and passes a tap on to the house or closed area under it. The press stores
 * its position and arms the tap; the release uses that up, so one press gives at most one tap.
 */
#include "game/city/CityPress.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsServer.h"
#include "game/city/CityBoundry.h"
#include "game/city/CityHouseInstance.h"
#include "game/player/GameHandler.h"

void CityPress::Update() {
  const glm::vec2 pointer = rw::Input::MousePosition();
  if (rw::Input::GetMouseButtonDown(0)) {
    GameHandler* player = GameHandler::instance.Get();
    Down_ = pointer;
    // A press that starts over the interface stays unarmed, even if it is released over the map.
    Armed_ = !(player && player->IsPointerOverUI());
  }
  if (!rw::Input::GetMouseButtonUp(0) || !Armed_) return;
  Armed_ = false;
  // Only the press and release points are compared, so a drag that returns to its start still
  // counts as a tap.
  if (glm::length(pointer - Down_) > TapDistance) return;
  rw::RaycastHit hit;
  if (!rw::Physics::RaycastFromScreen(pointer, hit)) return;
  // The collider may belong to a child object, so the search climbs the parents and stops at the
  // nearest one that can take the press.
  for (rw::SceneObject* o = hit.Object.Get(); o; o = o->Parent()) {
    if (auto* house = o->GetComponent<CityHouseInstance>()) {
      house->OnPress();
      return;
    }
    if (auto* boundary = o->GetComponent<CityBoundry>()) {
      boundary->OnPress();
      return;
    }
  }
}
