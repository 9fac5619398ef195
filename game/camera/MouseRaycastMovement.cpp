/*
 * While the button is held, moves the object to the point under the pointer and hands that point
 * to the rug's dirt surfaces as their displacement centre. The surfaces come from CarpetHandler as
 * a copied list, taken in Awake and asked for again on a held frame as long as it is empty.
 */
#include "game/camera/MouseRaycastMovement.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/DisplacementCenter.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsServer.h"
#include "game/session/CarpetHandler.h"

void MouseRaycastMovement::Awake() {
  mainCamera.Reset(rw::FindWithTag("MainCamera"));
  TakeCarpet();
  if (auto* c = Object().GetComponent<rw::Collider>()) c->IsTrigger = true;
}

void MouseRaycastMovement::TakeCarpet() {
  if (CarpetHandler* rug = CarpetHandler::instance.Get()) Carpet = rug->PaintableDirt;
}

void MouseRaycastMovement::Update() {
  if (!rw::Input::GetMouseButton(0)) return;
  if (Carpet.empty()) TakeCarpet();
  rw::RaycastHit hit;
  // When the ray misses, the follower stays at its last point and the centres are set from there.
  if (rw::Physics::RaycastFromScreen(rw::Input::MousePosition(), hit)) GetTransform().SetPosition(hit.Point);
  MoveCentres();
}

void MouseRaycastMovement::MoveCentres() {
  const glm::vec3 world = GetTransform().Position();
  for (const auto& surface : Carpet) {
    if (!surface) continue;
    auto* centre = surface->Object().GetComponent<rw::DisplacementCenter>();
    if (!centre) continue;
    centre->Center = surface->GetTransform().InverseTransformPoint(world);
  }
}
