/*
 * Silences the motor's sound source, if there is one, on stop.
 */
#include "game/tools/CRBR2Clean2.h"

#include "engine/audio/AudioSource.h"

void CRBR2Clean2::StopMotor() {
  if (SoundSource) SoundSource->Stop();
}
