/*
 * Runs a two-press cycle whose whole state is the `waterBall` handle. Update reads the press: with
 * the handle empty it spawns a ball and fills it, and with it filled it throws the ball and
 * empties it again.
 */
#include "game/water/WaterBallControll.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/tools/ATool.h"
#include "game/water/WaterBall.h"
#include "game/water/WaterFacing.h"

void WaterBallControll::RemapReferences(const rw::CloneMap& map) {
  map.Remap(_CreationPoint);
  map.Remap(waterBall);
}

bool WaterBallControll::WaterBallCreated() const { return static_cast<bool>(waterBall); }

void WaterBallControll::CreateWaterBall() {
  // Without a creation point the ball appears at the component's own position.
  const glm::vec3 at = _CreationPoint ? _CreationPoint->GetTransform().Position() : GetTransform().Position();
  rw::SceneObject* ball = water::Spawn(WaterBallPrefab, at);
  if (!ball) return;
  waterBall.Reset(ball->GetComponent<WaterBall>());
  if (!waterBall) rw::Log::Error("water: template '{}' has no WaterBall", WaterBallPrefab);
}

void WaterBallControll::ThrowWaterBall(const glm::vec3& pos) {
  if (!waterBall) return;
  waterBall->Throw(pos);
  // Out of the hand: the next press makes a new ball instead of turning this one round.
  waterBall.Reset(nullptr);
}

void WaterBallControll::Update() {
  if (!_update || !rw::Input::GetMouseButtonDown(0)) return;
  if (!WaterBallCreated()) {
    CreateWaterBall();
    return;
  }
  rw::RaycastHit hit;
  // A press that hits nothing keeps the ball in hand.
  if (ATool::PointerRay(hit)) ThrowWaterBall(hit.Point);
}
