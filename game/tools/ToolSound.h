#pragma once
// The three-part sound of the tools with motors (water pipe, jet spray, rotary machine,
// hand vacuum): Clip[0] starts once, Clip[1] loops while the tool is still in use when
// the start has ended, Clip[2] is the stop. Each press starts its own wait for the end of
// the start sound; the tool's `isPlayingSecondClip` flag lets at most one of them start
// the loop, and a tap that ends before the start sound does hears only the stop.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"

namespace rw {
class AudioSource;
}

namespace ToolSound {
// Stop; looping off; Clip[0]; play; `isPlayingSecondClip` := false.
void PlayStart(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>& clips, bool& isPlayingSecondClip);
// Stop; Clip[2]; looping off; play.
void PlayStop(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>& clips);
// The wait: once `source` is silent, and only if `usingTool` and not yet
// `isPlayingSecondClip`, plays clip `clipNo` with looping `loop` and sets the flag. The
// pointers are members of the component that owns the routine, which ends with it.
rw::Routine NextClipWhenDone(rw::AudioSource* source, const std::vector<rw::AudioClipPtr>* clips, int clipNo, bool loop,
                             const bool* usingTool, bool* isPlayingSecondClip);
}  // namespace ToolSound
