// The silent device: voices are only numbers. Used when no sound card opens and in
// headless runs, where the AudioSource state machine still runs in frame time.
#include <unordered_set>

#include "engine/audio/AudioBackend.h"

namespace rw {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  bool IsSilent() const override { return true; }
  VoiceId Start(const AudioClipPtr& clip, const VoiceParams&) override {
    if (!clip) return 0;
    VoiceId id = Next_++;
    if (Next_ == 0) Next_ = 1;
    Active_.insert(id);
    return id;
  }
  void Update(VoiceId, const VoiceParams&) override {}
  void Stop(VoiceId voice) override { Active_.erase(voice); }
  void SetMasterGain(float) override {}
  void Pump() override {}
  int ActiveVoices() const override { return static_cast<int>(Active_.size()); }

 private:
  VoiceId Next_ = 1;
  std::unordered_set<VoiceId> Active_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace rw
