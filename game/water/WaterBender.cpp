/*
 * Answers a press by casting the pointer ray and passing the hit point to Attack, which spawns the
 * stream and starts it. The stream then runs by itself, so nothing here is kept between presses.
 */
#include "game/water/WaterBender.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/tools/ATool.h"
#include "game/water/WaterBendingControll.h"
#include "game/water/WaterFacing.h"

WaterBendingControll* WaterBender::Attack(const glm::vec3& target) {
  rw::SceneObject* stream = water::Spawn(_WaterPrefab, GetTransform().Position());
  // Spawn itself logs a missing template, so this return adds no message.
  if (!stream) return nullptr;
  auto* bend = stream->GetComponent<WaterBendingControll>();
  if (!bend) {
    rw::Log::Error("water: template '{}' has no WaterBendingControll", _WaterPrefab);
    return nullptr;
  }
  bend->WaterBend(target);
  return bend;
}

void WaterBender::Update() {
  if (!_update || !rw::Input::GetMouseButtonDown(0)) return;
  rw::RaycastHit hit;
  if (ATool::PointerRay(hit)) Attack(hit.Point);
}
