#pragma once
// A named, immutable mono PCM buffer (floats in -1..1) at its own sample rate. Clips are
// shared: sources, clip banks and the audio device hold the same object, and the device
// drops its copy once nobody else holds the clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return Name_; }
  int SampleRate() const { return SampleRate_; }
  const std::vector<float>& Samples() const { return Samples_; }
  size_t SampleCount() const { return Samples_.size(); }
  // Seconds at pitch 1.
  float Length() const;
  // Largest absolute sample and root mean square, for balancing and tests.
  float Peak() const;
  float Rms() const;
  // Distinguishes clips for the device's buffer cache; never reused in a run.
  uint64_t Serial() const { return Serial_; }

 private:
  std::string Name_;
  int SampleRate_;
  std::vector<float> Samples_;
  uint64_t Serial_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeClip(std::string name, int sampleRate, std::vector<float> samples);

}  // namespace rw
