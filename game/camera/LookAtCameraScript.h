#pragma once
// Turns its object every frame so that its forward axis points at cameraTransform (the
// city's marks and signs face the player's camera wherever it flies).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class LookAtCameraScript : public rw::Component {
  RW_COMPONENT(LookAtCameraScript)

  rw::Handle<rw::SceneObject> cameraTransform;

  void Update() override;
};
