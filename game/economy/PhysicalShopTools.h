#pragma once
// One tool standing on the walk-in shop's shelves: which catalogue tool it shows, the
// camera view framing it, where it stands and where it slides to when chosen (local
// positions under its shelf).

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class PhysicalShopTools : public rw::Component {
  RW_COMPONENT(PhysicalShopTools)

  int32_t ToolId = 0;
  rw::Handle<rw::SceneObject> ToolCamera;
  glm::vec3 CurrentPos{0};
  glm::vec3 ForwardPos{0};

  void Start() override { CurrentPos = Object().GetTransform().LocalPosition; }
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(ToolCamera); }
};
