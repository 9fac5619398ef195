#pragma once
// Sound clips from the bytes of a RIFF WAVE file: PCM with 8, 16, 24 or 32 bits, or
// 32-bit float, any channel count (mixed down to mono, as every clip is). Null for
// anything else, for truncated data and for more than MaxDecodedSeconds of sound.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace rw {
constexpr int MaxDecodedSeconds = 600;
AudioClipPtr DecodeWav(std::string_view bytes, std::string name);
}  // namespace rw
