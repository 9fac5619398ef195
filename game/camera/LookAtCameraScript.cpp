/*
 * Re-aims the object each frame; without a camera its rotation stays unchanged.
 */
#include "game/camera/LookAtCameraScript.h"

#include "engine/core/Transform.h"

void LookAtCameraScript::Update() {
  if (!cameraTransform) return;
  GetTransform().LookAt(cameraTransform->GetTransform().Position());
}
