/*
 * Replaces the press, hold and reset of the common cycle with a three-part motor sound and a
 * follow step that runs in each held frame.
 */
#include "game/tools/HandVasumeScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Ray.h"
#include "game/tools/ToolSound.h"

void HandVasumeScript::Start() { SetSoundValue(); }

void HandVasumeScript::Press() {
  isHovering = false;
  UsingTool = true;
  PlaySoundWithSequence();
  SetModelCollider(true);
}

void HandVasumeScript::Hold() {
  rw::RaycastHit hit;
  if (PointerRay(hit)) targetPosition = hit.Point + ModelHeight;
  SmoothToward(targetPosition);
}

void HandVasumeScript::ResetTool() {
  SetModelCollider(false);
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  UsingTool = false;
}

void HandVasumeScript::PlaySoundWithSequence() {
  // Without a source there is nothing to sequence, so the follow-up routine is not started either.
  if (!SoundSource) return;
  ToolSound::PlayStart(SoundSource.Get(), Clip, isPlayingSecondClip);
  StartRoutine(PlayNextClipWhenDone(1, true));
}

rw::Routine HandVasumeScript::PlayNextClipWhenDone(int ClipNo, bool loop) {
  // The routine gets the addresses of the clip list and both flags, so it sees later changes to
  // them, and the component must outlive it.
  return ToolSound::NextClipWhenDone(SoundSource.Get(), &Clip, ClipNo, loop, &UsingTool, &isPlayingSecondClip);
}
