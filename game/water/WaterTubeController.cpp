/*
 * Turns a press into a tube placed at the creation point, facing the hit point.
 */
#include "game/water/WaterTubeController.h"

#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/tools/ATool.h"
#include "game/water/WaterFacing.h"

rw::SceneObject* WaterTubeController::InstantiateWaterTube(const glm::vec3& hitPoint) {
  const glm::vec3 from = _CreationPoint ? _CreationPoint->GetTransform().Position() : GetTransform().Position();
  // A hit straight above or below leaves no level direction, and the tube is then unrotated.
  return water::PlaceEffect(_WaterTubePrefab, from, water::Horizontal(hitPoint - from));
}

void WaterTubeController::Update() {
  if (!_update || !rw::Input::GetMouseButtonDown(0)) return;
  rw::RaycastHit hit;
  if (ATool::PointerRay(hit)) InstantiateWaterTube(hit.Point);
}
