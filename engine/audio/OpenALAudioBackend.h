#pragma once
// The OpenAL Soft device. Private to the audio service and its tests: no game header
// includes this. A fixed pool of sources serves all voices (the library allows 256; a
// game never needs more than a few dozen at once). Clips are uploaded as 16-bit mono
// buffers on first play and deleted once no clip object holds them.
//
// OpenLoopback() renders into memory instead of a sound card; tests use it to hear what
// the device would play, deterministically, on machines without audio hardware.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace rw {

class OpenALAudioBackend final : public AudioBackend {
 public:
  static std::unique_ptr<OpenALAudioBackend> OpenDefault(std::string& whyNot);
  static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int sampleRate);
  ~OpenALAudioBackend() override;

  const char* Name() const override { return Loopback_ ? "openal-loopback" : "openal"; }
  bool IsSilent() const override { return false; }
  VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetMasterGain(float gain) override;
  void Pump() override;
  int ActiveVoices() const override;

  // Loopback only: renders `frames` stereo float frames; false on a real device.
  bool Render(std::vector<float>& stereoOut, int frames);

 private:
  struct Buffer {
    unsigned Id = 0;
    std::weak_ptr<const AudioClip> Clip;
  };
  struct Slot {
    unsigned Source = 0;
    VoiceId Voice = 0;  // 0 when free
    uint64_t ClipSerial = 0;
  };
  OpenALAudioBackend() = default;
  bool CreateContext(void* device, const int* attributes, std::string& whyNot);
  void Use() const;
  unsigned BufferFor(const AudioClipPtr& clip);
  Slot* Find(VoiceId voice);
  void Apply(Slot& slot, const VoiceParams& params);

  void* Device_ = nullptr;
  void* Context_ = nullptr;
  bool Loopback_ = false;
  std::vector<Slot> Slots_;
  std::unordered_map<uint64_t, Buffer> Buffers_;
  VoiceId NextVoice_ = 1;
  bool WarnedFull_ = false;
};

}  // namespace rw
