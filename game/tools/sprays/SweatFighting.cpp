/*
 * Resets the sound and burst state alone, without the base's collider step.
 */
#include "game/tools/sprays/SweatFighting.h"

#include "engine/audio/AudioSource.h"

void SweatFighting::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  StopBurstEffect();
}
