#pragma once
// Sends a tube of water toward the point under the pointer: while `_update` is set, every
// press that hits something makes a `_WaterTubePrefab` copy at `_CreationPoint`, turned
// level toward that point. The tube's own animation plays it out and removes it
// (DestroyAnimCallback). No interface guard.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class WaterTubeController : public rw::Component {
  RW_COMPONENT(WaterTubeController)

  bool _update = false;
  rw::Handle<rw::SceneObject> _CreationPoint;
  std::string _WaterTubePrefab;

  rw::SceneObject* InstantiateWaterTube(const glm::vec3& hitPoint);
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(_CreationPoint); }
};
