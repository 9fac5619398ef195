/*
 * Follows the finger and reports strokes: Hold aims, smooths the model toward the target and only
 * then measures how far the model itself, not the finger, has moved.
 */
#include "game/tools/StrokeBrush.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Ray.h"
#include "game/session/GameManager.h"

void StrokeBrush::Press() {
  isHovering = false;
  isBrushing = true;
  if (Particles) Particles->SetActive(true);
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    SetModelCollider(hit.Object && hit.Object->CompareTag("Dirt"));
    targetPosition = hit.Point + ModelHeight;
  }
  lastBrushPosition = targetPosition;
}

void StrokeBrush::Hold() {
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    const std::string tag = hit.Object ? hit.Object->Tag() : std::string();
    SetModelCollider(tag == "Dirt");
    OnSurface(tag);
    targetPosition = hit.Point + ModelHeight;
  }
  SmoothToward(targetPosition);
  DetectBrushMovement();
}

void StrokeBrush::DetectBrushMovement() {
  const glm::vec3 p = ModelPosition();
  const float dz = p.z - lastBrushPosition.z;
  if (std::fabs(dz) <= brushMovementThreshold) return;
  // Moved only when a stroke counts, so slow movement adds up: at 0.004 a frame, the third frame
  // reaches 0.012, passes 0.01 and makes a stroke.
  lastBrushPosition = p;
  Stroke(dz);
}

void StrokeBrush::ResetTool() {
  isBrushing = false;
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
  if (SoundSource) SoundSource->Stop();
}

void StrokeBrush::OnDisable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
  ResetTool();
}
