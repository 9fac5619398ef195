/*
 * Puts the vacuum's head on the touched point in each held frame, with effect, sound and collider
 * switched on by the press and off by ResetTool.
 */
#include "game/tools/Vacume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"

void Vacume::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particle1);
}

void Vacume::OnEnable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
}

void Vacume::Start() {
  if (CarpetHandler::instance) SetDecalMask(CarpetHandler::instance->GetEffectLayers());
}

void Vacume::Update() {
  if (rw::Input::GetMouseButtonDown(0)) {
    if (Particle1) Particle1->SetActive(true);
    if (SoundSource) SoundSource->Play();
    SetModelCollider(true);
  }
  if (rw::Input::GetMouseButton(0)) {
    rw::RaycastHit hit;
    // On a miss the head stays at its last place and goes on working.
    if (PointerRay(hit)) SetModelPosition(hit.Point + ModelHeight);
  }
  if (rw::Input::GetMouseButtonUp(0)) ResetTool();
}

// Runs on disabling as well, so a vacuum put away mid-press does not stay on.
void Vacume::ResetTool() {
  if (Particle1) Particle1->SetActive(false);
  if (SoundSource) SoundSource->Stop();
  SetModelCollider(false);
}
