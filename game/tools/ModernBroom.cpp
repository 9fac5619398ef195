#include "game/tools/ModernBroom.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Ray.h"
#include "game/session/GameManager.h"

void ModernBroom::Press() {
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

void ModernBroom::Hold() {
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    const std::string tag = hit.Object ? hit.Object->Tag() : std::string();
    SetModelCollider(tag == "Dirt");
    // The surface rule's two branches are exactly the broom's: rug clears, floor sets.
    ApplySurfaceRule(tag);
    targetPosition = hit.Point + ModelHeight;
  }
  SmoothToward(targetPosition);
  DetectBrushMovement();
}

void ModernBroom::DetectBrushMovement() {
  const glm::vec3 p = ModelPosition();
  const float dz = p.z - lastBrushPosition.z;
  if (std::fabs(dz) <= brushMovementThreshold) return;
  rw::Log::Info("{}", dz);
  lastBrushPosition = p;
  if (dz > 0) PlaySound(0);
  if (dz < 0) PlaySound(1);
}

void ModernBroom::PlaySound(int clipIndex) {
  if (!SoundSource || clipIndex < 0 || clipIndex >= static_cast<int>(Clip.size())) return;
  SoundSource->Stop();
  SoundSource->PlayOneShot(Clip[static_cast<size_t>(clipIndex)]);
}

void ModernBroom::ResetTool() {
  isBrushing = false;
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
  if (SoundSource) SoundSource->Stop();
}

void ModernBroom::OnDisable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
  ResetTool();
}
