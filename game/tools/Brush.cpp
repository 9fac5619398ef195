#include "game/tools/Brush.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Ray.h"
#include "game/session/GameManager.h"

namespace {
// Works only over the rug: the collider follows the tag under the finger.
void FollowTag(ATool& tool, const rw::RaycastHit& hit) {
  tool.SetModelCollider(hit.Object && hit.Object->CompareTag("Dirt"));
}
}  // namespace

void Brush::Press() {
  isHovering = false;
  isBrushing = true;
  if (Particles) Particles->SetActive(true);
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    FollowTag(*this, hit);
    targetPosition = hit.Point + ModelHeight;
  }
  lastBrushPosition = targetPosition;
}

void Brush::Hold() {
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    FollowTag(*this, hit);
    targetPosition = hit.Point + ModelHeight;
  }
  SmoothToward(targetPosition);
  DetectBrushMovement();
}

void Brush::DetectBrushMovement() {
  const glm::vec3 p = ModelPosition();
  const float dz = p.z - lastBrushPosition.z;
  if (std::fabs(dz) <= brushMovementThreshold) return;
  lastBrushPosition = p;
  const float dt = rw::Time::DeltaTime();
  if (SoundSource && dt > 0) SoundSource->Pitch = rw::Mathf::Clamp(std::fabs(dz) / dt / 5.0f, minPitch, maxPitch);
  if (dz > 0) PlaySound(0);
  if (dz < 0) PlaySound(1);
}

void Brush::PlaySound(int clipIndex) {
  const float now = static_cast<float>(rw::Time::Now());
  if (now - lastSoundPlayTime <= soundReplayDelay) return;
  if (SoundSource && clipIndex >= 0 && clipIndex < static_cast<int>(Clip.size())) {
    SoundSource->Stop();
    SoundSource->PlayOneShot(Clip[static_cast<size_t>(clipIndex)]);
  }
  lastSoundPlayTime = now;
}

void Brush::ResetTool() {
  isBrushing = false;
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
  if (SoundSource) {
    SoundSource->Stop();
    SoundSource->Pitch = 1;
  }
}

void Brush::OnDisable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
  ResetTool();
}
