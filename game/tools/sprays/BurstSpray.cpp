/*
 * Runs a burst as a state between Press() and the delayed BottleSprey(): Spraying keeps a second
 * press from restarting the mist, and soundPlayed keeps the sound to one start until Release()
 * clears it.
 */
#include "game/tools/sprays/BurstSpray.h"

#include "engine/audio/AudioSource.h"

void BurstSpray::Press() {
  BurstSound();
  isHovering = false;
  if (!Spraying) {
    // Off and on again: the one-shot mist starts from its beginning.
    if (Particles && Particles->ActiveSelf()) Particles->SetActive(false);
    if (Particles) Particles->SetActive(true);
    Spraying = true;
    SetModelCollider(true);
  }
  // Scheduled even when the burst was already running: presses at 0 s and 0.5 s leave ends due at
  // 0.8 s and 1.3 s, and the first of them ends the burst.
  Invoke("BottleSprey", BurstSeconds, [this] { BottleSprey(); });
  targetPosition = ModelPosition();
}

void BurstSpray::Release() {
  ResetTool();
  isHovering = true;
  soundPlayed = false;
}

void BurstSpray::BottleSprey() {
  SetModelCollider(false);
  Spraying = false;
}

void BurstSpray::ResetTool() {
  SetModelCollider(false);
  StopBurstEffect();
}

void BurstSpray::BurstSound() { PlayOncePerHold(false); }

void BurstSpray::PlayOncePerHold(bool ownClip) {
  if (soundPlayed) return;
  if (ownClip) {
    if (SoundSource) {
      SoundSource->Loop = false;
      SoundSource->Play();
    }
  } else {
    PlayFirstClip(false);
  }
  soundPlayed = true;
}

void BurstSpray::StopBurstEffect() {
  if (Particles && Particles->ActiveSelf()) Particles->SetActive(false);
  Spraying = false;
}
