#include "game/tools/Machine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintFade.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/tools/RotaryGlide.h"
#include "game/tools/ToolSound.h"

void Machine::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particle1);
  map.Remap(floorPaintable);
}

void Machine::Awake() {
  if (CarpetHandler::instance) floorPaintable = CarpetHandler::instance->DirtFloorFlow;
  hoverPosition = Object().GetTransform().Position() + glm::vec3(0, hoverHeight, 0);
  targetPosition = hoverPosition;
  SetSoundValue();
}

void Machine::Update() {
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  if (!guarded) {
    if (rw::Input::GetMouseButtonDown(0)) {
      UsingTool = true;
      PlaySoundWithSequence();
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
      hoverPosition = {targetPosition.x, hoverHeight, targetPosition.z};
      targetPosition = hoverPosition;
    }
  }
  RotaryGlide::Step(Object(), targetPosition, velocity, smoothTime);
}

void Machine::ResetTool() {
  SetModelCollider(false);
  if (Particle1) Particle1->SetActive(false);
  if (floorPaintable) floorPaintable->speed = 0.1f;
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  UsingTool = false;
  audioPlaying = false;
}

void Machine::PlaySoundWithSequence() {
  if (!SoundSource) return;
  ToolSound::PlayStart(SoundSource.Get(), Clip, isPlayingSecondClip);
  StartRoutine(PlayNextClipWhenDone(1, true));
}

rw::Routine Machine::PlayNextClipWhenDone(int ClipNo, bool loop) {
  return ToolSound::NextClipWhenDone(SoundSource.Get(), &Clip, ClipNo, loop, &UsingTool, &isPlayingSecondClip);
}
