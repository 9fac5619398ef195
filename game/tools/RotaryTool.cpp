/*
 * Drives a rotary machine from the pointer. Press and release switch the motor, pad effect and
 * collider, while a held finger only moves the target. The glide toward that target runs in every
 * Update.
 */
#include "game/tools/RotaryTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintFade.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/tools/RotaryGlide.h"

void RotaryTool::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particle1);
  map.Remap(floorPaintable);
}

void RotaryTool::Awake() {
  if (CarpetHandler::instance) floorPaintable = CarpetHandler::instance->DirtFloorFlow;
  hoverPosition = Object().GetTransform().Position() + glm::vec3(0, hoverHeight, 0);
  targetPosition = hoverPosition;
  SetSoundValue();
}

void RotaryTool::Update() {
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  if (!guarded) {
    if (rw::Input::GetMouseButtonDown(0)) {
      StartMotor();
      isWorking = true;
      if (Particle1) Particle1->SetActive(true);
      if (!audioPlaying && SoundSource) {
        SoundSource->Play();
        audioPlaying = true;
      }
      SetModelCollider(true);
    }
    if (rw::Input::GetMouseButton(0)) RotaryGlide::Follow(ModelHeight, targetPosition, Particle1);
    if (rw::Input::GetMouseButtonUp(0)) {
      ResetTool();
      isWorking = false;
      // The resting height is absolute: a machine aimed at y 0.5 comes to rest at y 0.2, with x
      // and z kept.
      hoverPosition = {targetPosition.x, hoverHeight, targetPosition.z};
      targetPosition = hoverPosition;
    }
  }
  // Outside the guard, so the machine still glides to its target while the pointer is over the
  // interface.
  RotaryGlide::Step(Object(), targetPosition, velocity, smoothTime);
}

void RotaryTool::ResetTool() {
  SetModelCollider(false);
  if (Particle1) Particle1->SetActive(false);
  if (floorPaintable) floorPaintable->speed = 0.1f;
  StopMotor();
  audioPlaying = false;
}
