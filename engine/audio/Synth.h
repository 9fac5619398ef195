#pragma once
// A small synthesizer for the game's own sounds: noise and oscillators with pitch glide,
// filters with sweeps, ADSR envelopes, mixing, seamless loops, and note patterns for
// music. Everything renders offline into a Sound (mono floats at a sample rate) at
// start-up; nothing runs in the audio callback. Deterministic: the same seed gives the
// same samples on every machine.
//
//   Sound s = synth::Noise(0.18f, synth::NoiseColor::Pink, 7);
//   synth::BandPass(s, 900, 2400, 1.2f);          // sweep the band up: a forward stroke
//   synth::Envelope(s, {0.01f, 0.05f, 0.6f, 0.08f});
//   synth::Normalize(s, 0.45f);
//   AudioClipPtr clip = synth::ToClip("BrushForward", s);
//
// Not here: sample playback, reverb, anything real-time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rw::synth {

constexpr int DefaultRate = 44100;

struct Sound {
  int Rate = DefaultRate;
  std::vector<float> Samples;
  float Length() const { return static_cast<float>(Samples.size()) / static_cast<float>(Rate); }
  size_t Frames(float seconds) const;
};

enum class Wave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink, Brown };

struct Adsr {
  float Attack = 0.005f;  // seconds to full level
  float Decay = 0.05f;    // seconds down to Sustain
  float Sustain = 0.8f;   // level 0..1 held until the release
  float Release = 0.05f;  // seconds to silence at the end of the sound
};

Sound Silence(float seconds, int rate = DefaultRate);
Sound Noise(float seconds, NoiseColor color, uint32_t seed, int rate = DefaultRate);
// A tone whose frequency glides exponentially from `fromHz` to `toHz` over the sound.
Sound Tone(Wave wave, float fromHz, float toHz, float seconds, int rate = DefaultRate);

// Resonant filters (state-variable), cutoff sweeping linearly from `fromHz` to `toHz`.
void LowPass(Sound& s, float fromHz, float toHz, float resonance = 0.7f);
void HighPass(Sound& s, float fromHz, float toHz, float resonance = 0.7f);
void BandPass(Sound& s, float fromHz, float toHz, float q = 1.0f);

void Envelope(Sound& s, const Adsr& env);
void Gain(Sound& s, float gain);
// Amplitude wobble: rate in Hz, depth 0..1.
void Tremolo(Sound& s, float rateHz, float depth);
// Soft saturation for motors and buzzes; drive > 1 adds harmonics.
void Saturate(Sound& s, float drive);
// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing dst as needed.
void Mix(Sound& dst, const Sound& src, float atSeconds = 0, float gain = 1);
// Scales so that the largest sample is `peak`; silent sounds stay silent.
void Normalize(Sound& s, float peak);
void FadeIn(Sound& s, float seconds);
void FadeOut(Sound& s, float seconds);
// Makes the end flow into the start: the last `seconds` are crossfaded over the first
// ones and cut, so a looping clip has no click at the seam.
void MakeLoop(Sound& s, float seconds);
void Concat(Sound& dst, const Sound& src);

// Note patterns: tokens separated by spaces, each a note and an optional length in
// steps after a colon: "C5 E5:2 G5 . A4:4". A note is a letter A-G, an optional # or b,
// and an octave (A4 = 440 Hz); "." or "-" is a rest. `stepSeconds` is one step.
struct Instrument {
  Wave Shape = Wave::Triangle;
  Adsr Env{0.005f, 0.08f, 0.5f, 0.08f};
  float Gain = 1;
  float Detune = 0;     // cents of a second, detuned voice mixed in (0: none)
  float GlideDown = 0;  // semitones the pitch falls over each note (plucks, drums)
  float NoiseMix = 0;   // 0..1 of pink noise instead of the tone (snares, hats)
  float LowPassHz = 0;  // 0: no filter
};
float NoteFrequency(const std::string& note);  // 0 for a rest or a malformed note
// Renders the pattern; the result is exactly steps x stepSeconds long, so patterns of
// equal step count line up and loop. Malformed tokens log one line and rest.
Sound Pattern(const std::string& pattern, float stepSeconds, const Instrument& instrument, int rate = DefaultRate);
int PatternSteps(const std::string& pattern);

AudioClipPtr ToClip(std::string name, const Sound& s);
// 16-bit mono PCM WAV, for listening checks. False (and one log line) on failure.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace rw::synth
