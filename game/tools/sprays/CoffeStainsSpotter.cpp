/*
 * Replaces the base reset, whose collider switch-off is left out here.
 */
#include "game/tools/sprays/CoffeStainsSpotter.h"

#include "engine/audio/AudioSource.h"

void CoffeStainsSpotter::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  StopBurstEffect();
}
