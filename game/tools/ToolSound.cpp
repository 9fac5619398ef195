/*
 * Switches one audio source between a motor's start, loop and stop clips, with the loop left to a
 * routine that waits for the source to fall silent.
 */
#include "game/tools/ToolSound.h"

#include "engine/audio/AudioSource.h"

namespace ToolSound {

void PlayStart(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>& clips, bool& isPlayingSecondClip) {
  if (!source) return;
  source->Stop();
  source->Loop = false;
  if (!clips.empty()) source->Clip = clips[0];
  source->Play();
  isPlayingSecondClip = false;
}

void PlayStop(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>& clips) {
  if (!source) return;
  source->Stop();
  // With fewer than three clips the source plays again whatever clip it holds.
  if (clips.size() > 2) source->Clip = clips[2];
  source->Loop = false;
  source->Play();
}

rw::Routine NextClipWhenDone(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>* clips, int clipNo, bool loop,
                             const bool* usingTool, bool* isPlayingSecondClip) {
  co_await rw::WaitWhile([source] { return source && source->IsPlaying(); });
  // Read after the wait, through pointers, so a release during the start sound is seen here and
  // the loop does not begin.
  if (!source || !*usingTool || *isPlayingSecondClip) co_return;
  if (clipNo < 0 || clipNo >= static_cast<int>(clips->size())) co_return;
  source->Loop = loop;
  *isPlayingSecondClip = true;
  source->Clip = (*clips)[static_cast<size_t>(clipNo)];
  source->Play();
}

}  // namespace ToolSound
