/*
 * Lets audio tests run a source frame by frame and then read the voice parameters it sent out. The
 * clips are 440 Hz sines at 8000 samples a second, so 0.5 s makes 4000 samples.
 */
#pragma once
// A World at a fixed 1/60 s frame, and a backend that records what reaches the device.

#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"

namespace rwtest {

// Stopped voices stay in the map with their last parameters, so a test can still read them.
struct RecordingBackend : rw::AudioBackend {
  struct Voice {
    rw::AudioClipPtr Clip;
    rw::VoiceParams Params;
    bool Stopped = false;
  };
  std::map<rw::VoiceId, Voice> Voices;
  rw::VoiceId Next = 1;
  const char* Name() const override { return "recording"; }
  bool IsSilent() const override { return true; }
  rw::VoiceId Start(const rw::AudioClipPtr& clip, const rw::VoiceParams& p) override {
    // Ids count up from 1 and are not reused, so Next - 1 is the voice started last.
    Voices[Next] = {clip, p, false};
    return Next++;
  }
  // at() throws on an id that was never given out here, where operator[] would quietly add a
  // voice.
  void Update(rw::VoiceId v, const rw::VoiceParams& p) override { Voices.at(v).Params = p; }
  void Stop(rw::VoiceId v) override { Voices.at(v).Stopped = true; }
  void SetMasterGain(float) override {}
  void Pump() override {}
  int ActiveVoices() const override {
    int n = 0;
    for (auto& [id, v] : Voices) n += v.Stopped ? 0 : 1;
    return n;
  }
};

struct AudioWorld : FrameDriver<AudioWorld, false> {
  rw::World World;
  static rw::AudioClipPtr Beep(const char* name, float seconds) {
    auto s = rw::synth::Tone(rw::synth::Wave::Sine, 440, 440, seconds, 8000);
    return rw::synth::ToClip(name, s);
  }
  rw::AudioSource* MakeSource(const char* name = "Speaker") {
    return World.CreateObject(name)->AddComponent<rw::AudioSource>();
  }
};

}  // namespace rwtest
