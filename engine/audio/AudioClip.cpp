/*
 * Builds clips and measures their length and loudness from the raw samples.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "engine/core/Assert.h"

namespace rw {
namespace {
// Starts at 1, so a device slot whose serial is 0 matches no clip.
std::atomic<uint64_t> NextSerial{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : Name_(std::move(name)), SampleRate_(sampleRate), Samples_(std::move(samples)), Serial_(NextSerial++) {
  // Length() divides by this rate.
  RW_ASSERT(sampleRate > 0, "an audio clip needs a positive sample rate");
}

float AudioClip::Length() const { return static_cast<float>(Samples_.size()) / static_cast<float>(SampleRate_); }

float AudioClip::Peak() const {
  float p = 0;
  for (float s : Samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::Rms() const {
  // An empty clip would divide 0 by 0 below.
  if (Samples_.empty()) return 0;
  double sum = 0;
  // Summed in double, so long clips lose little precision.
  for (float s : Samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(Samples_.size())));
}

AudioClipPtr MakeClip(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace rw
