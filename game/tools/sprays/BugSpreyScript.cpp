/*
 * Silences the spray and switches off its collider and particles on reset, and sets two decal
 * layers by the tag of the surface.
 */
#include "game/tools/sprays/BugSpreyScript.h"

#include "engine/audio/AudioSource.h"

void BugSpreyScript::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
}

// A tag other than these two changes neither layer.
void BugSpreyScript::SurfaceRule(const std::string& tag) {
  if (tag == "Dirt") {
    SetDecalLayer("Default", false);
    SetDecalLayer("Client", false);
  } else if (tag == "Floor") {
    SetDecalLayer("Default", true);
    SetDecalLayer("Client", true);
  }
}
