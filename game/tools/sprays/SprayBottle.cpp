/*
 * Moves a held bottle toward the hit point raised by ModelHeight, and starts its sound from either
 * of two clip sources.
 */
#include "game/tools/sprays/SprayBottle.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Ray.h"

void SprayBottle::Hold() {
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return;
  targetPosition = hit.Point + ModelHeight;
  SmoothToward(targetPosition);
  if (hit.Object) SurfaceRule(hit.Object->Tag());
}

void SprayBottle::PlayFirstClip(bool loop) {
  // With no clip listed, the source keeps its loop setting and is not started.
  if (!SoundSource || Clip.empty()) return;
  SoundSource->Loop = loop;
  SoundSource->Clip = Clip[0];
  SoundSource->Play();
}

void SprayBottle::PlayOwnClip() {
  if (SoundSource) SoundSource->Play();
}
