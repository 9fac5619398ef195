/*
 * Resets without calling the base version, which would switch the collider off.
 */
#include "game/tools/sprays/MildewSpotterScript.h"

#include "engine/audio/AudioSource.h"

void MildewSpotterScript::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  StopBurstEffect();
}
