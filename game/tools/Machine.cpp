/*
 * Runs the motor's sound in parts: StartMotor plays the first clip and starts the routine for the
 * next, and StopMotor plays the stop part and clears UsingTool.
 */
#include "game/tools/Machine.h"

#include "engine/audio/AudioSource.h"
#include "game/tools/ToolSound.h"

void Machine::StartMotor() {
  // Set before the routine starts, because the routine is handed this flag's address.
  UsingTool = true;
  PlaySoundWithSequence();
}

void Machine::StopMotor() {
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  UsingTool = false;
}

void Machine::PlaySoundWithSequence() {
  if (!SoundSource) return;
  ToolSound::PlayStart(SoundSource.Get(), Clip, isPlayingSecondClip);
  StartRoutine(PlayNextClipWhenDone(1, true));
}

rw::Routine Machine::PlayNextClipWhenDone(int ClipNo, bool loop) {
  return ToolSound::NextClipWhenDone(SoundSource.Get(), &Clip, ClipNo, loop, &UsingTool, &isPlayingSecondClip);
}
