/*
 * Plays one of two clips by the sign of each stroke step, cutting off the sound before it.
 */
#include "game/tools/ModernBroom.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

void ModernBroom::Stroke(float dz) {
  rw::Log::Debug("{}", dz);
  PlaySound(dz > 0 ? 0 : 1);
}

void ModernBroom::PlaySound(int clipIndex) {
  // The index is checked because a template may supply fewer than two clips.
  if (!SoundSource || clipIndex < 0 || clipIndex >= static_cast<int>(Clip.size())) return;
  SoundSource->Stop();
  SoundSource->PlayOneShot(Clip[static_cast<size_t>(clipIndex)]);
}
