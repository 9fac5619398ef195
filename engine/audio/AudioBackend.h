#pragma once
// Behind the audio server: what a device must do. Not for game code; the OpenAL and the
// silent backend implement it, tests may install one directly.
//
// Voices are short-lived playbacks of one clip. Whether a sound still plays is decided by
// the AudioSource state machine in frame time, never by asking the device, so a run on
// the silent backend sees exactly the states a run with speakers sees.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace rw {

using VoiceId = uint32_t;  // 0 is "no voice"

struct VoiceParams {
  float Gain = 1;  // volume, 0 when muted
  float Pitch = 1;
  bool Loop = false;
  float StartOffset = 0;  // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual bool IsSilent() const = 0;
  // Starts a voice; 0 when the device has none left (the sound is then not heard).
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetMasterGain(float gain) = 0;
  // Once per frame: frees what finished and buffers of clips nobody holds any more.
  virtual void Pump() = 0;
  virtual int ActiveVoices() const = 0;
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// The default output device; nullptr when none opens, with the reason in `whyNot`.
std::unique_ptr<AudioBackend> MakeOpenALAudioBackend(std::string& whyNot);

}  // namespace rw
