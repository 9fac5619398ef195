/*
 * Builds sounds as arrays of float samples. Silence, Noise and Tone create a Sound sized by
 * Frames, and the filters, envelope and level functions then rewrite its samples in place, so the
 * order of calls shapes the result. Pattern runs that chain once per note and mixes each note into
 * one output. Values may pass 1 between steps; ToClip and WriteWav clamp them on the way out. No
 * state is kept between calls, so noise depends on its seed alone.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "engine/core/Log.h"

namespace rw::synth {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct Rng {
  uint32_t State;
  // Zero is replaced because shifts and xors of zero give zero, which would leave the generator
  // stuck on one value.
  explicit Rng(uint32_t seed) : State(seed ? seed : 0x9E3779B9u) {}
  float Next() {  // -1..1
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return static_cast<float>(State) / 2147483648.0f - 1.0f;
  }
};

float Osc(Wave w, float phase) {  // phase 0..1
  switch (w) {
    case Wave::Sine: return std::sin(2 * Pi * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2 * phase - 1;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1 at 1, so the wave meets itself
    // at the wrap.
    case Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
  }
  return 0;
}

enum class FilterOut { Low, High, Band };

// Topology-preserving state-variable filter; stable under fast cutoff sweeps.
void Filter(Sound& s, float fromHz, float toHz, float q, FilterOut out) {
  const size_t n = s.Samples.size();
  if (n == 0) return;
  // Kept just under half the rate, where the tangent below would shoot towards infinity; at 44100
  // the limit is 21609 Hz.
  const float nyquist = 0.49f * static_cast<float>(s.Rate);
  // Damping is the inverse of q, so a higher q rings more. The floor of 0.05 avoids division by
  // zero and caps k at 20.
  const float k = 1.0f / std::max(q, 0.05f);
  // ic1 and ic2 are the filter's memory and carry over when the coefficients change, which keeps a
  // sweep continuous. The a values are set at sample 0, before their first use.
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i % 16 == 0) {  // coefficients follow the sweep every 16 samples
      float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
      float fc = std::clamp(fromHz + (toHz - fromHz) * t, 10.0f, nyquist);
      float g = std::tan(Pi * fc / static_cast<float>(s.Rate));
      a1 = 1 / (1 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    float v0 = s.Samples[i];
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (out) {
      case FilterOut::Low: s.Samples[i] = v2; break;
      case FilterOut::Band: s.Samples[i] = v1; break;
      // High is what remains of the input once the damped band part and the low part are taken
      // away.
      case FilterOut::High: s.Samples[i] = v0 - k * v1 - v2; break;
    }
  }
}

}  // namespace

size_t Sound::Frames(float seconds) const {
  // Adding 0.5 before the cast rounds to the nearest frame, and negative times count as 0. Half a
  // second at 44100 gives 22050 frames.
  return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(Rate) + 0.5f);
}

Sound Silence(float seconds, int rate) {
  Sound s;
  s.Rate = rate;
  s.Samples.assign(s.Frames(seconds), 0.0f);
  return s;
}

Sound Noise(float seconds, NoiseColor color, uint32_t seed, int rate) {
  Sound s = Silence(seconds, rate);
  Rng rng(seed);
  float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
  for (float& v : s.Samples) {
    float w = rng.Next();
    switch (color) {
      case NoiseColor::White: v = w; break;
      case NoiseColor::Pink:  // Kellet's economy filter bank
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        // b6 still holds the white value of the previous sample here, so it must be updated after
        // this sum, not before.
        v = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f) * 0.11f;
        b6 = w * 0.115926f;
        break;
      case NoiseColor::Brown:
        // The running sum wanders; the factor 0.998 leaks a little of it each sample so that it is
        // drawn back to zero instead of drifting away.
        brown = (brown + 0.02f * w) * 0.998f;
        v = brown * 3.5f;
        break;
    }
  }
  return s;
}

Sound Tone(Wave wave, float fromHz, float toHz, float seconds, int rate) {
  Sound s = Silence(seconds, rate);
  const size_t n = s.Samples.size();
  // Both ends are raised to at least 1 Hz, since the ratio needs a nonzero divisor and a positive
  // base for pow.
  const float from = std::max(fromHz, 1.0f), to = std::max(toHz, 1.0f);
  const float ratio = to / from;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    // Equal times give equal musical intervals: from 220 to 880 Hz the ratio is 4, so halfway
    // through the pitch is 440 Hz, not 550.
    float f = from * std::pow(ratio, t);
    s.Samples[i] = Osc(wave, static_cast<float>(phase));
    // Phase is accumulated rather than computed from time, so a changing frequency never makes the
    // wave jump. Wrapping it to 0..1 keeps it in the range Osc expects.
    phase += f / static_cast<float>(rate);
    phase -= std::floor(phase);
  }
  return s;
}

void LowPass(Sound& s, float fromHz, float toHz, float resonance) {
  Filter(s, fromHz, toHz, resonance, FilterOut::Low);
}
void HighPass(Sound& s, float fromHz, float toHz, float resonance) {
  Filter(s, fromHz, toHz, resonance, FilterOut::High);
}
void BandPass(Sound& s, float fromHz, float toHz, float q) { Filter(s, fromHz, toHz, q, FilterOut::Band); }

void Envelope(Sound& s, const Adsr& env) {
  const size_t n = s.Samples.size();
  if (n == 0) return;
  const float rate = static_cast<float>(s.Rate);
  float total = static_cast<float>(n) / rate;
  // A sound shorter than its envelope squeezes the stages in proportion.
  float need = env.Attack + env.Decay + env.Release;
  // With stages of 0.1, 0.1 and 0.2 s on a 0.2 s sound, need is 0.4 and squeeze 0.5, giving 0.05,
  // 0.05 and 0.1 s with the release starting at 0.1 s.
  float squeeze = need > total ? total / need : 1.0f;
  float a = env.Attack * squeeze, d = env.Decay * squeeze, r = env.Release * squeeze;
  float releaseAt = total - r;
  float levelAtRelease = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    float level;
    if (t < a)
      level = a > 0 ? t / a : 1;
    else if (t < a + d)
      level = 1 - (1 - env.Sustain) * (d > 0 ? (t - a) / d : 1);
    else
      level = env.Sustain;
    if (t >= releaseAt) {
      // Latches the level at which the release begins, so the fade starts from there without a
      // step even when that is not the sustain level.
      if (levelAtRelease == 0) levelAtRelease = level;
      level = levelAtRelease * (r > 0 ? std::max(0.0f, 1 - (t - releaseAt) / r) : 0);
    }
    s.Samples[i] *= level;
  }
}

void Gain(Sound& s, float gain) {
  for (float& v : s.Samples) v *= gain;
}

void Tremolo(Sound& s, float rateHz, float depth) {
  for (size_t i = 0; i < s.Samples.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(s.Rate);
    // The factor starts at 1 and dips to 1 - depth, so the wobble only lowers the level: depth 0.5
    // swings between 1 and 0.5.
    s.Samples[i] *= 1 - depth * 0.5f * (1 - std::cos(2 * Pi * rateHz * t));
  }
}

void Saturate(Sound& s, float drive) {
  // Dividing by tanh(drive) maps an input of 1 back to 1. At drive 2 an input of 0.5 becomes about
  // 0.79. The floor keeps the divisor above zero when drive is 0.
  const float norm = std::tanh(std::max(drive, 0.01f));
  for (float& v : s.Samples) v = std::tanh(v * drive) / norm;
}

void Mix(Sound& dst, const Sound& src, float atSeconds, float gain) {
  size_t at = dst.Frames(atSeconds);
  // The offset is counted at dst's rate and samples are added one for one without resampling, so
  // both sounds need the same Rate.
  if (dst.Samples.size() < at + src.Samples.size()) dst.Samples.resize(at + src.Samples.size(), 0.0f);
  for (size_t i = 0; i < src.Samples.size(); ++i) dst.Samples[at + i] += src.Samples[i] * gain;
}

void Normalize(Sound& s, float peak) {
  float p = 0;
  for (float v : s.Samples) p = std::max(p, std::fabs(v));
  // Near silence is left alone, as dividing by such a tiny peak would blow up rounding noise or
  // divide by zero.
  if (p < 1e-9f) return;
  Gain(s, peak / p);
}

void FadeIn(Sound& s, float seconds) {
  size_t n = std::min(s.Frames(seconds), s.Samples.size());
  for (size_t i = 0; i < n; ++i) s.Samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Sound& s, float seconds) {
  size_t total = s.Samples.size();
  size_t n = std::min(s.Frames(seconds), total);
  // Walks backwards from the end, so the very last sample is multiplied by 0. With n at 0 the loop
  // is skipped and nothing is divided.
  for (size_t i = 0; i < n; ++i) s.Samples[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void MakeLoop(Sound& s, float seconds) {
  size_t total = s.Samples.size();
  // At most half the sound is used, so the head being written never overlaps the tail being read.
  size_t n = std::min(s.Frames(seconds), total / 2);
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    float x = static_cast<float>(i) / static_cast<float>(n);  // equal power: the parts are unrelated
    float in = std::sin(0.5f * Pi * x), out = std::cos(0.5f * Pi * x);
    // With 1000 samples and n = 100, sample 0 becomes old sample 900 and the result is 900 long.
    // Old sample 899 is then followed by old 900 at the seam, as it was before the cut.
    s.Samples[i] = s.Samples[i] * in + s.Samples[total - n + i] * out;
  }
  s.Samples.resize(total - n);
}

void Concat(Sound& dst, const Sound& src) {
  dst.Samples.insert(dst.Samples.end(), src.Samples.begin(), src.Samples.end());
}

float NoteFrequency(const std::string& note) {
  if (note.size() < 2) return 0;
  // Octave numbers change at C, so C to G lie below the A of their own octave while B lies above
  // it.
  static const int offsets[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G from A
  char letter = note[0];
  if (letter < 'A' || letter > 'G') return 0;
  int semis = offsets[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  // An accidental with no octave, such as "A#", ends here.
  if (i >= note.size()) return 0;
  int octave = 0;
  for (; i < note.size(); ++i) {
    if (note[i] < '0' || note[i] > '9') return 0;
    octave = octave * 10 + (note[i] - '0');
  }
  if (octave > 9) return 0;
  // C5 gives -9 + 12 = 3 semitones above A4, which is about 523.25 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(semis + 12 * (octave - 4)) / 12.0f);
}

namespace {
struct Token {
  std::string Note;
  int Steps = 1;
};
// Splits on whitespace, so "E5:2" becomes note E5 with 2 steps and a word without a colon lasts 1
// step. Note names are not checked here; Pattern does that.
std::vector<Token> Tokens(const std::string& pattern, bool log) {
  std::vector<Token> out;
  std::istringstream in(pattern);
  std::string word;
  while (in >> word) {
    Token t;
    auto colon = word.find(':');
    t.Note = word.substr(0, colon);
    if (colon != std::string::npos) {
      std::string len = word.substr(colon + 1);
      // The limit of three digits keeps stoi within int range, so it cannot throw.
      bool ok = !len.empty() && len.size() < 4 && std::all_of(len.begin(), len.end(), ::isdigit);
      t.Steps = ok ? std::stoi(len) : 1;
      if ((!ok || t.Steps < 1) && log) Log::Warning("synth: bad note length in '{}'", word);
      if (t.Steps < 1) t.Steps = 1;
    }
    out.push_back(t);
  }
  return out;
}
}  // namespace

int PatternSteps(const std::string& pattern) {
  int n = 0;
  // Parses without logging, because Pattern parses the same text itself and would otherwise report
  // each bad length twice.
  for (auto& t : Tokens(pattern, false)) n += t.Steps;
  return n;
}

Sound Pattern(const std::string& pattern, float stepSeconds, const Instrument& ins, int rate) {
  auto tokens = Tokens(pattern, true);
  Sound out = Silence(static_cast<float>(PatternSteps(pattern)) * stepSeconds, rate);
  const size_t totalFrames = out.Samples.size();
  int step = 0;
  uint32_t seed = 1;
  for (auto& t : tokens) {
    float at = static_cast<float>(step) * stepSeconds;
    // Advanced before the rest and error checks, so skipped tokens still take up their time and
    // later notes stay in place.
    step += t.Steps;
    if (t.Note == "." || t.Note == "-") continue;
    float f = NoteFrequency(t.Note);
    if (f <= 0) {
      Log::Warning("synth: '{}' is not a note; resting instead", t.Note);
      continue;
    }
    float len = static_cast<float>(t.Steps) * stepSeconds;
    // A GlideDown of 12 semitones halves the frequency by the end of the note.
    float toF = f * std::pow(2.0f, -ins.GlideDown / 12.0f);
    Sound note = Tone(ins.Shape, f, toF, len, rate);
    if (ins.Detune != 0) {
      float d = std::pow(2.0f, ins.Detune / 1200.0f);
      Mix(note, Tone(ins.Shape, f * d, toF * d, len, rate), 0, 0.6f);
    }
    if (ins.NoiseMix > 0) {
      // Each noisy note gets its own seed, so hits differ from one another yet repeat exactly on
      // the next render.
      Sound n = Noise(len, NoiseColor::White, seed++ * 7919u, rate);
      Gain(note, 1 - ins.NoiseMix);
      Mix(note, n, 0, ins.NoiseMix);
    }
    if (ins.LowPassHz > 0) LowPass(note, ins.LowPassHz, ins.LowPassHz, 0.7f);
    // Applied after mixing and filtering, so the attack and release shape the voices and noise
    // together.
    Envelope(note, ins.Env);
    Mix(out, note, at, ins.Gain);
  }
  out.Samples.resize(totalFrames, 0.0f);  // a ringing tail never lengthens the pattern
  return out;
}

AudioClipPtr ToClip(std::string name, const Sound& s) {
  std::vector<float> samples = s.Samples;
  // Clamps a copy, leaving the caller's sound as it was.
  for (float& v : samples) v = std::clamp(v, -1.0f, 1.0f);
  return MakeClip(std::move(name), s.Rate, std::move(samples));
}

bool WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Error("synth: cannot write '{}'", path);
    return false;
  }
  // Bytes are written lowest first by shifting, so the file is little-endian whatever the host's
  // byte order.
  auto u32 = [&](uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(clip.SampleCount() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
  // samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (float v : clip.Samples())
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
  bool ok = std::ferror(f) == 0;
  // fclose comes first in the expression so that it runs even after an earlier error; it also
  // flushes buffered data, which can itself fail.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) Log::Error("synth: writing '{}' failed", path);
  return ok;
}

}  // namespace rw::synth
