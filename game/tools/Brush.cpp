/*
 * Turns each stroke step into a pitch taken from its speed and one of two sounds chosen by its
 * direction.
 */
#include "game/tools/Brush.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

void Brush::Stroke(float dz) {
  const float dt = rw::Time::DeltaTime();
  // A step of 0.1 in 0.02 s is a speed of 5, which gives pitch 1; faster or slower strokes are
  // clamped. A zero dt keeps the last pitch and avoids dividing by zero.
  if (SoundSource && dt > 0) SoundSource->Pitch = rw::Mathf::Clamp(std::fabs(dz) / dt / 5.0f, minPitch, maxPitch);
  PlaySound(dz > 0 ? 0 : 1);
}

void Brush::PlaySound(int clipIndex) {
  const float now = static_cast<float>(rw::Time::Now());
  if (now - lastSoundPlayTime <= soundReplayDelay) return;
  if (SoundSource && clipIndex >= 0 && clipIndex < static_cast<int>(Clip.size())) {
    SoundSource->Stop();
    SoundSource->PlayOneShot(Clip[static_cast<size_t>(clipIndex)]);
  }
  lastSoundPlayTime = now;
}

void Brush::ResetTool() {
  StrokeBrush::ResetTool();
  // Undoes the last stroke's pitch bend, which would otherwise stay on the source.
  if (SoundSource) SoundSource->Pitch = 1;
}
