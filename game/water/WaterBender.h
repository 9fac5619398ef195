#pragma once
// Bends a stream of water to the point under the pointer: while `_update` is set, every
// press that hits something makes one `_WaterPrefab` stream at the bender's position and
// sends it there. No interface guard.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class WaterBendingControll;

class WaterBender : public rw::Component {
  RW_COMPONENT(WaterBender)

  bool _update = false;
  // The stream's template name; it carries a WaterBendingControll.
  std::string _WaterPrefab;

  // The stream made, or nullptr when the template is missing or has no stream.
  WaterBendingControll* Attack(const glm::vec3& target);
  void Update() override;
};
