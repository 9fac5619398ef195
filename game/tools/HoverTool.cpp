/*
 * Moves a tool's model from mouse input through virtual steps that behaviours can replace. Update
 * turns the button state into Press, Hold and Release, then lets Rest glide the model while
 * isHovering is set. Press clears that flag and Release sets it, so an override of either has to
 * do the same.
 */
#include "game/tools/HoverTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/player/GameHandler.h"

void HoverTool::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particles);
}

void HoverTool::Update() {
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  if (!guarded) {
    // Should several button states hold in one frame, Release comes last, so its reset has the
    // final word.
    if (rw::Input::GetMouseButtonDown(0)) Press();
    if (rw::Input::GetMouseButton(0)) Hold();
    if (rw::Input::GetMouseButtonUp(0)) Release();
  }
  // Already runs in the release frame, since Release has just set the flag.
  if (isHovering) Rest();
}

void HoverTool::Press() {
  isHovering = false;
  if (Particles) Particles->SetActive(true);
  StartSound();
  SetModelCollider(true);
  targetPosition = ModelPosition();
}

void HoverTool::StartSound() {
  if (!SoundSource || Clip.empty()) return;
  SoundSource->Loop = true;
  SoundSource->Clip = Clip[0];
  SoundSource->Play();
}

void HoverTool::Hold() {
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return;
  targetPosition = hit.Point + ModelHeight;
  SmoothToward(targetPosition);
  if (hit.Object) ApplySurfaceRule(hit.Object->Tag());
}

void HoverTool::Release() {
  ResetTool();
  isHovering = true;
}

void HoverTool::Rest() {
  const glm::vec3 p = ModelPosition();
  // Only the height is a goal: a model at (2, 0.1, 3) with hoverHeight 1 heads for (2, 1, 3).
  hoverPosition = {p.x, hoverHeight, p.z};
  SmoothToward(hoverPosition);
}

void HoverTool::SmoothToward(const glm::vec3& target) {
  SetModelPosition(rw::Mathf::SmoothDamp(ModelPosition(), target, velocity, smoothTime, rw::Time::DeltaTime()));
}

// Also called from OnDisable, perhaps with no press before it, so each part is tested first.
void HoverTool::ResetTool() {
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
  if (SoundSource) SoundSource->Stop();
}
