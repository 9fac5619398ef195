#pragma once
// Plays the numbered interface sounds (content/audio/ClipBanks.h: 0 back, 6 open/confirm,
// 7 refusal, 9 assistant hint, ...) from one source that survives scene loads, until the
// audio channels with their volume settings take the seam over.

namespace content {
// Points UiSeams::PlayInterfaceSound at PlayInterfaceSound.
void InstallInterfaceSounds();
void PlayInterfaceSound(int n);
}  // namespace content
