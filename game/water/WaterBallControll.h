#pragma once
// Makes and throws balls of water with the pointer: while `_update` is set, a press with
// no ball in hand makes one (a `WaterBallPrefab` copy at `_CreationPoint`), and a press
// with one throws it at the point under the pointer. A thrown ball is let go, so the next
// press makes a new one while the last is still in the air. No interface guard.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class WaterBall;

class WaterBallControll : public rw::Component {
  RW_COMPONENT(WaterBallControll)

  bool _update = false;
  rw::Handle<rw::SceneObject> _CreationPoint;
  std::string WaterBallPrefab;
  rw::Handle<WaterBall> waterBall;

  bool WaterBallCreated() const;
  void CreateWaterBall();
  void ThrowWaterBall(const glm::vec3& pos);

  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;
};
