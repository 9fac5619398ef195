/*
 * Synthesises tool sounds, interface sounds and music as sample buffers and gathers them in a bank
 * under fixed names. A recipe starts from noise, tones or a note pattern, shapes and mixes it, and
 * ends in Finish, which sets the level for its kind of sound. Helpers such as Hiss, Motor, Roar,
 * Bubble and Blip skip Finish, so their callers can go on shaping and the level is set once. Noise
 * seeds are constants, so a rebuild asks for the same sounds. GameClips keeps one bank for the
 * whole run, and the name lists at the end must match names added there.
 */
#include "content/audio/ClipBanks.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace content {
namespace {
using namespace rw::synth;

// Levels per kind of sound, so the mix is balanced without a mixer: a clip is scaled
// until either its peak or its loudness (RMS) reaches the cap of its kind, so a dense
// motor is not louder than a sparse click of the same peak.
struct Level {
  float Peak, Rms;
};
// The ratio of the two caps decides which one bites: for UiLevel it is 0.35 / 0.09, about 3.9, so
// a clip whose peak is less than 3.9 times its RMS is held by loudness, and a spikier one by its
// peak.
constexpr Level UiLevel{0.35f, 0.09f};
constexpr Level ToolLevel{0.45f, 0.11f};
constexpr Level LoopLevel{0.35f, 0.09f};
constexpr Level MusicLevel{0.40f, 0.07f};

// Takes the smaller of the two gains, so at scale 1 neither cap is passed. With ToolLevel, a peak
// of 0.9 and an RMS of 0.3 give gains of 0.5 and 0.367; loudness wins and the peak lands at 0.33.
// The scale is applied after the caps, so the 1.1 used by some chimes goes a little past them.
Sound Finish(Sound s, Level level, float scale = 1) {
  float peak = 0;
  double sum = 0;
  for (float v : s.Samples) {
    peak = std::max(peak, std::fabs(v));
    // Summed in double because a float total would lose small squares as it grows over a long
    // clip.
    sum += static_cast<double>(v) * v;
  }
  // An empty or silent sound leaves here unchanged, which keeps the size, peak and RMS below from
  // being zero divisors.
  if (peak < 1e-9f) return s;
  float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.Samples.size())));
  Gain(s, scale * std::min(level.Peak / peak, level.Rms / rms));
  return s;
}

// ---- tools -------------------------------------------------------------------------

Sound Stroke(float seconds, float fromHz, float toHz, float q, uint32_t seed, NoiseColor color) {
  Sound s = Noise(seconds, color, seed);
  // The band moves from fromHz to toHz, which gives a stroke its direction: the forward strokes
  // rise (900 to 2600 for the brush) and the backward ones fall (2400 to 800).
  BandPass(s, fromHz, toHz, q);
  // The last time follows the stroke's length, 0.099 s for a stroke of 0.22 s, so short strokes
  // keep the same shape.
  Envelope(s, {0.015f, 0.06f, 0.55f, seconds * 0.45f});
  return Finish(s, ToolLevel);
}

Sound Hiss(float seconds, float lowHz, float highHz, uint32_t seed) {
  Sound s = Noise(seconds, NoiseColor::White, seed);
  // Equal start and end frequencies hold a filter still; different ones sweep it.
  HighPass(s, lowHz, lowHz);
  LowPass(s, highHz, highHz);
  return s;
}

Sound WaterLoop(uint32_t seed, float low) {
  Sound s = Hiss(2.2f, low, 7500, seed);
  Tremolo(s, 6.5f, 0.18f);
  // Seeded apart from the hiss so the two layers are not drawn from the same noise.
  Sound gurgle = Noise(2.2f, NoiseColor::Brown, seed + 1);
  LowPass(gurgle, 500, 500);
  Mix(s, gurgle, 0, 0.8f);
  // Looping comes after all layers are mixed, so the seam is made once for the whole sound, and
  // Finish then measures the samples that will really play.
  MakeLoop(s, 0.2f);
  return Finish(s, LoopLevel);
}

Sound WaterStart(uint32_t seed, float low) {
  Sound s = Hiss(0.55f, low, 7500, seed);
  BandPass(s, 1200, 5000, 0.8f);
  FadeIn(s, 0.35f);
  // The rise belongs to FadeIn alone: this envelope starts at full level and only shapes the last
  // 0.05 s.
  Envelope(s, {0.0f, 0.0f, 1.0f, 0.05f});
  return Finish(s, ToolLevel, 0.9f);
}

Sound WaterStop(uint32_t seed) {
  Sound s = Hiss(0.45f, 900, 6000, seed);
  BandPass(s, 4500, 900, 0.9f);
  FadeOut(s, 0.4f);
  return Finish(s, ToolLevel, 0.8f);
}

Sound Motor(float fromHz, float toHz, float seconds, float throbHz) {
  Sound s = Tone(Wave::Saw, fromHz, toHz, seconds);
  // The square runs an octave below the saw at both ends of the glide, adding weight without
  // changing the pitch heard.
  Mix(s, Tone(Wave::Square, fromHz * 0.5f, toHz * 0.5f, seconds), 0, 0.5f);
  // Saturation adds harmonics, so it has to come before the low-pass that trims them.
  Saturate(s, 1.8f);
  LowPass(s, 900, 900, 0.8f);
  // Start and stop pass 0 to stay free of throb; only the running loop asks for it.
  if (throbHz > 0) Tremolo(s, throbHz, 0.25f);
  return s;
}

Sound MotorStart() {
  Sound s = Motor(40, 110, 0.9f, 0);
  FadeIn(s, 0.15f);
  return Finish(s, ToolLevel);
}
Sound MotorLoop() {
  // The three motor clips meet at 110 Hz: the start glides up to it, the loop holds it and the
  // stop glides down from it. Change one and the others must follow, or the pitch jumps between
  // clips. The vacuum clips meet at 320 Hz in the same way.
  Sound s = Motor(110, 110, 2.0f, 22);
  MakeLoop(s, 0.15f);
  return Finish(s, LoopLevel);
}
Sound MotorStop() {
  Sound s = Motor(110, 32, 0.9f, 0);
  FadeOut(s, 0.6f);
  return Finish(s, ToolLevel, 0.85f);
}

Sound Roar(float fromHz, float toHz, float seconds, uint32_t seed) {
  Sound s = Noise(seconds, NoiseColor::Pink, seed);
  LowPass(s, 2600, 2600, 0.6f);
  Sound whine = Tone(Wave::Saw, fromHz, toHz, seconds);
  // The band follows the fourth harmonic of the saw, so at 320 Hz it sits at 1280 Hz and the whine
  // keeps its character through the glide.
  BandPass(whine, fromHz * 4, toHz * 4, 2.0f);
  Mix(s, whine, 0, 0.5f);
  Sound rumble = Noise(seconds, NoiseColor::Brown, seed + 3);
  Mix(s, rumble, 0, 0.6f);
  return s;
}
Sound VacuumStart() {
  Sound s = Roar(120, 320, 0.8f, 41);
  FadeIn(s, 0.4f);
  return Finish(s, ToolLevel);
}
Sound VacuumLoop() {
  Sound s = Roar(320, 320, 2.0f, 43);
  MakeLoop(s, 0.2f);
  return Finish(s, LoopLevel);
}
Sound VacuumStop() {
  Sound s = Roar(320, 80, 0.8f, 47);
  FadeOut(s, 0.7f);
  return Finish(s, ToolLevel, 0.85f);
}

Sound SprayBurst() {
  Sound s = Hiss(0.35f, 3000, 11000, 61);
  Envelope(s, {0.004f, 0.08f, 0.5f, 0.16f});
  return Finish(s, ToolLevel, 0.9f);
}
Sound SprayLoop() {
  Sound s = Hiss(1.6f, 3500, 10000, 67);
  Tremolo(s, 9, 0.08f);
  MakeLoop(s, 0.15f);
  return Finish(s, LoopLevel, 0.9f);
}

// The bottles' own voices: a trigger's hard squirt, a solvent's long hiss that outlasts the
// finger, a pump's short spritz, an aerosol can's steady hiss with its rattle, and the soft
// puffs of a scent atomizer.
Sound SpotterSquirt() {
  Sound s = Hiss(0.22f, 2200, 9000, 101);
  Sound click = Tone(Wave::Square, 1900, 900, 0.02f);
  // The click gets its own quick envelope first, then passes through the squirt's envelope again
  // once mixed in.
  Envelope(click, {0.001f, 0.01f, 0.2f, 0.008f});
  Mix(s, click, 0, 0.5f);
  Envelope(s, {0.002f, 0.04f, 0.6f, 0.1f});
  return Finish(s, ToolLevel, 0.85f);
}
Sound SolventHiss() {
  Sound s = Hiss(1.3f, 4000, 12000, 103);
  Envelope(s, {0.01f, 0.15f, 0.55f, 0.9f});
  return Finish(s, ToolLevel, 0.8f);
}
Sound PumpSpritz() {
  Sound s = Hiss(0.16f, 2600, 8000, 107);
  Sound pump = Tone(Wave::Sine, 260, 180, 0.05f);
  Envelope(pump, {0.002f, 0.02f, 0.3f, 0.02f});
  Mix(s, pump, 0, 0.6f);
  Envelope(s, {0.003f, 0.03f, 0.5f, 0.08f});
  return Finish(s, ToolLevel, 0.85f);
}
Sound AerosolLoop() {
  Sound s = Hiss(1.6f, 5000, 13000, 109);
  Sound rattle = Noise(1.6f, NoiseColor::Pink, 113);
  BandPass(rattle, 1500, 2500, 3.0f);
  // Only the rattle is pulsed; the hiss under it stays steady.
  Tremolo(rattle, 14, 0.6f);
  Mix(s, rattle, 0, 0.25f);
  MakeLoop(s, 0.15f);
  return Finish(s, LoopLevel, 0.85f);
}
Sound AtomizerLoop() {
  // An empty stretch to place puffs on. They start at 0, 0.3, 0.6 and 0.9 s and last 0.18 s, so
  // the last ends at 1.08 s and leaves 0.12 s of silence, the same as the gaps between the others.
  Sound s = Silence(1.2f);
  for (int i = 0; i < 4; ++i) {
    // A different seed per puff, 127 to 130, keeps the four from being copies.
    Sound puff = Hiss(0.18f, 3000, 9000, 127 + static_cast<uint32_t>(i));
    Envelope(puff, {0.01f, 0.05f, 0.5f, 0.1f});
    Mix(s, puff, 0.3f * static_cast<float>(i), 1);
  }
  MakeLoop(s, 0.05f);
  return Finish(s, LoopLevel, 0.8f);
}

Sound Squeak() {
  Sound s = Tone(Wave::Triangle, 880, 1400, 0.26f);
  // An octave above the main tone at both ends, so the two glide together.
  Mix(s, Tone(Wave::Sine, 1760, 2800, 0.26f), 0, 0.3f);
  Tremolo(s, 28, 0.35f);
  BandPass(s, 1100, 1800, 1.4f);
  Envelope(s, {0.02f, 0.05f, 0.7f, 0.08f});
  return Finish(s, ToolLevel, 0.8f);
}

Sound Bubble(float fromHz, float seconds) {
  // The pitch rises to 2.2 times its start, for example from 350 to 770 Hz, which makes the blip
  // read as a bubble.
  Sound s = Tone(Wave::Sine, fromHz, fromHz * 2.2f, seconds);
  Envelope(s, {0.003f, 0.01f, 0.6f, seconds * 0.5f});
  return s;
}

Sound FoamLoop() {
  Sound s = Noise(2.0f, NoiseColor::Brown, 71);
  LowPass(s, 800, 800);
  Gain(s, 0.4f);
  uint32_t r = 12345;
  for (int i = 0; i < 26; ++i) {
    // A small generator with a fixed start, so the bubbles fall in the same places on every build;
    // unsigned overflow simply wraps.
    r = r * 1664525u + 1013904223u;
    // From 0 to 1.899 s, so even the latest bubble, 0.035 s long, ends before the 2 s mark. The
    // pitch below comes from higher bits and spans 350 to 849 Hz.
    float at = static_cast<float>(r % 1900u) / 1000.0f;
    float hz = 350.0f + static_cast<float>((r >> 12) % 500u);
    Mix(s, Bubble(hz, 0.035f), at, 0.5f);
  }
  // Pins the length to 2 s before the loop is made, whatever the mixing did to it.
  s.Samples.resize(s.Frames(2.0f));
  MakeLoop(s, 0.1f);
  return Finish(s, LoopLevel, 0.8f);
}

Sound SoapSquish() {
  Sound s = Noise(0.3f, NoiseColor::Pink, 79);
  LowPass(s, 2000, 400, 2.5f);
  Mix(s, Bubble(300, 0.06f), 0.05f, 0.6f);
  Envelope(s, {0.01f, 0.08f, 0.4f, 0.12f});
  return Finish(s, ToolLevel, 0.8f);
}

Sound DustPuff() {
  Sound s = Noise(0.35f, NoiseColor::Brown, 83);
  LowPass(s, 900, 200);
  Envelope(s, {0.01f, 0.1f, 0.4f, 0.2f});
  return Finish(s, ToolLevel, 0.7f);
}

Sound RugLand() {
  Sound s = Tone(Wave::Sine, 110, 45, 0.35f);
  Sound thump = Noise(0.35f, NoiseColor::Brown, 89);
  LowPass(thump, 400, 120);
  Mix(s, thump, 0, 0.8f);
  // Applied after the mix, so tone and thump die away together.
  Envelope(s, {0.003f, 0.12f, 0.3f, 0.18f});
  return Finish(s, ToolLevel);
}

// The straw brush's running sound: a dry, crackly swish that comes and goes with the
// flicks of the straw (tremolo slower than a hiss, the band high and narrow).
Sound StrawSwish() {
  Sound s = Noise(1.6f, NoiseColor::White, 97);
  BandPass(s, 2600, 4200, 1.6f);
  Tremolo(s, 3.5f, 0.6f);
  Sound crackle = Noise(1.6f, NoiseColor::Pink, 101);
  HighPass(crackle, 5000, 5000);
  // Pulsed faster than the 3.5 per second of the swish, so the crackle does not move in step with
  // it.
  Tremolo(crackle, 11, 0.8f);
  Mix(s, crackle, 0, 0.35f);
  MakeLoop(s, 0.15f);
  return Finish(s, LoopLevel, 0.8f);
}

// The steel squeegee: lower and harder than the plastic squeak, a blade dragging water.
Sound SqueegeeScrape() {
  Sound s = Tone(Wave::Saw, 420, 620, 0.32f);
  Tremolo(s, 22, 0.4f);
  BandPass(s, 500, 900, 1.2f);
  Sound drag = Noise(0.32f, NoiseColor::Pink, 103);
  // The drag's band falls while the tone above rises, which keeps the two layers apart.
  BandPass(drag, 1400, 900, 1.0f);
  Mix(s, drag, 0, 0.5f);
  Envelope(s, {0.015f, 0.05f, 0.75f, 0.1f});
  return Finish(s, ToolLevel, 0.8f);
}

// The plastic hand squeegee: a lighter, higher squeak than the wiper's rubber blade.
Sound PlasticSqueak() {
  Sound s = Tone(Wave::Triangle, 1250, 1900, 0.2f);
  Mix(s, Tone(Wave::Sine, 2500, 3700, 0.2f), 0, 0.25f);
  Tremolo(s, 34, 0.3f);
  BandPass(s, 1400, 2400, 1.5f);
  Envelope(s, {0.015f, 0.04f, 0.65f, 0.07f});
  return Finish(s, ToolLevel, 0.7f);
}

// ---- interface ---------------------------------------------------------------------

Sound Blip(Wave w, float fromHz, float toHz, float seconds) {
  Sound s = Tone(w, fromHz, toHz, seconds);
  // Times scale with the blip: at 0.045 s they are 0.0135 and 0.0225 s, so even the shortest click
  // keeps its shape.
  Envelope(s, {0.002f, seconds * 0.3f, 0.4f, seconds * 0.5f});
  return s;
}

Sound Notes(const std::string& pattern, float step, const Instrument& ins, Level level, float scale = 1) {
  return Finish(Pattern(pattern, step, ins), level, scale);
}

// Returned by value, so callers can change the shape or envelope of their own copy and keep the
// rest.
Instrument Bell() {
  Instrument i;
  i.Shape = Wave::Sine;
  i.Env = {0.002f, 0.12f, 0.35f, 0.15f};
  i.Detune = 7;
  return i;
}

Sound UiClick() { return Finish(Blip(Wave::Sine, 1800, 1100, 0.045f), UiLevel, 0.8f); }
Sound UiSwitch() { return Finish(Blip(Wave::Triangle, 1300, 1300, 0.06f), UiLevel, 0.8f); }
Sound UiPop() { return Finish(Blip(Wave::Sine, 480, 1150, 0.09f), UiLevel); }
Sound UiConfirm() { return Notes("E6 B6:2", 0.06f, Bell(), UiLevel); }
Sound UiBack() { return Notes("B5 E5:2", 0.06f, Bell(), UiLevel, 0.9f); }
Sound UiHint() { return Notes("G5 C6 E6:3", 0.07f, Bell(), UiLevel); }

Sound UiWhoosh() {
  Sound s = Noise(0.28f, NoiseColor::Pink, 97);
  BandPass(s, 350, 1600, 1.2f);
  Envelope(s, {0.08f, 0.05f, 0.7f, 0.12f});
  return Finish(s, UiLevel, 0.8f);
}

Sound UiBuzz() {
  // A soft, low double buzz: clearly "no" without a harsh edge.
  Sound one = Tone(Wave::Square, 140, 132, 0.13f);
  // The second square stays 7 Hz above the first along the whole glide (147 over 140, 139 over
  // 132), and the two beat seven times a second.
  Mix(one, Tone(Wave::Square, 147, 139, 0.13f), 0, 0.8f);
  LowPass(one, 1100, 700, 0.7f);
  Saturate(one, 1.5f);
  Envelope(one, {0.005f, 0.03f, 0.8f, 0.04f});
  // Each buzz lasts 0.13 s and the second starts at 0.17 s, leaving a gap of 0.04 s; it ends at
  // 0.30 s, inside the 0.32 s laid out here.
  Sound s = Silence(0.32f);
  Mix(s, one, 0, 1);
  Mix(s, one, 0.17f, 1);
  return Finish(s, UiLevel);
}

Sound CoinJingle() {
  Instrument coin = Bell();
  coin.Shape = Wave::Triangle;
  coin.Env = {0.001f, 0.05f, 0.4f, 0.12f};
  Sound s = Pattern("B6 E7:3", 0.07f, coin);
  Sound second = Pattern("E7 B7:4", 0.06f, coin);
  // The first pattern runs four steps of 0.07 s, 0.28 s in all, so the second coin comes in over
  // its long last note.
  Mix(s, second, 0.16f, 0.7f);
  return Finish(s, UiLevel, 1.1f);
}

Sound ToolComplete() {
  Instrument chime = Bell();
  chime.Env = {0.002f, 0.2f, 0.4f, 0.35f};
  return Notes("C6 E6 G6 C7:6", 0.08f, chime, UiLevel, 1.1f);
}

Sound Sparkle() {
  Instrument chime = Bell();
  chime.Env = {0.001f, 0.04f, 0.3f, 0.06f};
  return Notes("E7 G7 B7 E8:2", 0.04f, chime, UiLevel, 0.8f);
}

// ---- music -------------------------------------------------------------------------

struct Track {
  // Space-separated steps: a note lasts one step unless ":n" gives it n, and "." rests for one.
  // The parts should add up to equal step counts, since the melody alone sets the track's length
  // and a longer part is cut off there.
  std::string Melody, Bass, Chords, Kick, Hat;
  float Bpm;
};

Sound Music(const Track& t) {
  // At 120 beats per minute a step is 0.125 s, so 64 steps last 8 s.
  const float step = 60.0f / t.Bpm / 4.0f;  // sixteenth notes
  Instrument lead;
  lead.Shape = Wave::Triangle;
  lead.Env = {0.005f, 0.1f, 0.45f, 0.08f};
  Instrument bass;
  bass.Shape = Wave::Square;
  bass.Env = {0.005f, 0.08f, 0.6f, 0.05f};
  bass.LowPassHz = 600;
  Instrument pad;
  pad.Shape = Wave::Saw;
  pad.Env = {0.01f, 0.15f, 0.35f, 0.1f};
  pad.Detune = 9;
  pad.LowPassHz = 1400;
  Instrument kick;
  kick.Shape = Wave::Sine;
  kick.Env = {0.001f, 0.12f, 0.0f, 0.02f};
  kick.GlideDown = 30;
  Instrument hat;
  hat.Shape = Wave::Square;
  // Nearly all noise, so the C8 in the hat parts mostly marks time.
  hat.NoiseMix = 0.95f;
  hat.Env = {0.001f, 0.03f, 0.0f, 0.01f};

  Sound s = Pattern(t.Melody, step, lead);
  // The lead is the base the others are mixed into, and the factors given to Mix apply to the
  // added sound, so its own share is set here.
  Gain(s, 0.5f);
  Mix(s, Pattern(t.Bass, step, bass), 0, 0.4f);
  Mix(s, Pattern(t.Chords, step, pad), 0, 0.16f);
  Mix(s, Pattern(t.Kick, step, kick), 0, 0.6f);
  Sound h = Pattern(t.Hat, step, hat);
  // Filtered before mixing so that the bass and kick keep their low end.
  HighPass(h, 6000, 6000);
  Mix(s, h, 0, 0.25f);
  // Music does not go through MakeLoop. Cutting at a whole number of steps drops what rings past
  // the last one, so a repeat stays on the beat.
  s.Samples.resize(s.Frames(static_cast<float>(PatternSteps(t.Melody)) * step));
  FadeIn(s, 0.005f);  // the seam lands on silence-free but click-free samples
  return Finish(s, MusicLevel);
}

std::string Repeat(const std::string& bar, int n) {
  std::string out;
  // The trailing space keeps the last note of one copy apart from the first of the next.
  for (int i = 0; i < n; ++i) out += bar + " ";
  return out;
}

// Both bars fill 16 steps: four notes of four here, sixteen single steps in the hat bar.
const std::string KickBar = "C2:4 C2:4 C2:4 C2:4";
const std::string HatBar = ". . C8 . . . C8 . . . C8 . . . C8 .";

Track ShopTrack() {
  // Each part comes to 64 steps, four bars of 16, to match the four drum bars; at 112 beats per
  // minute that is about 8.6 s.
  return {
      "E5:2 G5:2 C6:2 G5:2 E5:2 D5:2 C5:2 D5:2 "
      "E5:2 A5:2 C6:2 A5:2 G5:4 E5:4 "
      "F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 E5:2 D5:2 "
      "D5:2 G5:2 B5:2 D6:2 C6:4 . . . .",
      "C3:4 C3:2 G2:2 C3:4 G2:4 A2:4 A2:2 E2:2 A2:4 E2:4 "
      "F2:4 F2:2 C3:2 F2:4 C3:4 G2:4 G2:2 D3:2 G2:4 D3:4",
      "C4:2 E4:2 G4:2 E4:2 C4:2 E4:2 G4:2 E4:2 A3:2 C4:2 E4:2 C4:2 A3:2 C4:2 E4:2 C4:2 "
      "F3:2 A3:2 C4:2 A3:2 F3:2 A3:2 C4:2 A3:2 G3:2 B3:2 D4:2 B3:2 G3:2 B3:2 D4:2 B3:2",
      Repeat(KickBar, 4),
      Repeat(HatBar, 4),
      112};
}

Track CityTrack() {
  return {
      "C6:2 A5:2 F5:2 A5:2 C6:3 D6:1 C6:4 "
      "D6:2 A5:2 F5:2 A5:2 D6:4 . . F5:2 "
      "Bb5:2 D6:2 F6:2 D6:2 C6:2 Bb5:2 A5:2 G5:2 "
      "E5:2 G5:2 C6:2 E6:2 F6:4 . . . .",
      "F2 . F3 . C3 . F3 . F2 . F3 . C3 . F3 . D2 . D3 . A2 . D3 . D2 . D3 . A2 . D3 . "
      "Bb1 . Bb2 . F2 . Bb2 . Bb1 . Bb2 . F2 . Bb2 . C2 . C3 . G2 . C3 . C2 . C3 . G2 . C3 .",
      "F4:4 A4:4 F4:4 A4:4 D4:4 F4:4 D4:4 F4:4 Bb3:4 D4:4 Bb3:4 D4:4 C4:4 E4:4 C4:4 E4:4",
      Repeat("C2:4 . . C2:2 C2:4 C2:4", 4),
      Repeat(". C8 . C8 . C8 . C8 . C8 . C8 . C8 . C8", 4),
      120};
}

Track EndTrack() {
  return {
      "G5:2 B5:2 D6:4 B5:2 D6:2 G6:4 "
      "E6:2 C6:2 G5:2 C6:2 E6:4 G6:4 "
      "F#6:2 D6:2 A5:2 D6:2 F#6:2 A6:2 F#6:4 "
      "G6:4 D6:2 B5:2 G5:4 . . . .",
      "G2:4 D3:4 G2:4 D3:4 C3:4 G2:4 C3:4 G2:4 D3:4 A2:4 D3:4 A2:4 G2:4 D3:4 G2:8",
      "G3:4 B3:4 D4:4 B3:4 C4:4 E4:4 G4:4 E4:4 D4:4 F#4:4 A4:4 F#4:4 G3:4 B3:4 D4:8",
      Repeat(KickBar, 4),
      Repeat(HatBar, 4),
      100};
}

}  // namespace

rw::ClipBank BuildClipBanks() {
  rw::ClipBank bank;
  // The name given here is what the lists below refer to, so rename a clip in both places.
  auto add = [&](const char* name, const Sound& s) { bank.Add(ToClip(name, s)); };
  add("BrushForward", Stroke(0.22f, 900, 2600, 1.1f, 11, NoiseColor::Pink));
  add("BrushBackward", Stroke(0.20f, 2400, 800, 0.9f, 13, NoiseColor::Pink));
  add("BroomForward", Stroke(0.16f, 3000, 5200, 1.4f, 17, NoiseColor::White));
  add("BroomBackward", Stroke(0.15f, 4600, 2600, 1.2f, 19, NoiseColor::White));
  add("DustPuff", DustPuff());
  add("WaterStart", WaterStart(23, 1800));
  add("WaterLoop", WaterLoop(29, 1800));
  add("WaterStop", WaterStop(31));
  // The jet reuses the water recipes with new seeds; its start and loop also raise the low cut
  // from 1800 to 2600 Hz, which thins the sound.
  add("JetStart", WaterStart(37, 2600));
  add("JetLoop", WaterLoop(39, 2600));
  add("JetStop", WaterStop(40));
  add("MotorStart", MotorStart());
  add("MotorLoop", MotorLoop());
  add("MotorStop", MotorStop());
  add("VacuumStart", VacuumStart());
  add("VacuumLoop", VacuumLoop());
  add("VacuumStop", VacuumStop());
  add("SprayBurst", SprayBurst());
  add("SprayLoop", SprayLoop());
  add("SqueegeeSqueak", Squeak());
  add("FoamLoop", FoamLoop());
  add("SoapSquish", SoapSquish());
  add("RugLand", RugLand());
  add("UiClick", UiClick());
  add("UiSwitch", UiSwitch());
  add("UiPop", UiPop());
  add("UiConfirm", UiConfirm());
  add("UiBack", UiBack());
  add("UiHint", UiHint());
  add("UiWhoosh", UiWhoosh());
  add("UiBuzz", UiBuzz());
  add("CoinJingle", CoinJingle());
  add("ToolComplete", ToolComplete());
  add("Sparkle", Sparkle());
  add("MusicShop", Music(ShopTrack()));
  add("MusicCity", Music(CityTrack()));
  add("MusicSessionEnd", Music(EndTrack()));
  add("StrawSwish", StrawSwish());
  add("SqueegeeScrape", SqueegeeScrape());
  add("PlasticSqueak", PlasticSqueak());
  add("SpotterSquirt", SpotterSquirt());
  add("SolventHiss", SolventHiss());
  add("PumpSpritz", PumpSpritz());
  add("AerosolLoop", AerosolLoop());
  add("AtomizerLoop", AtomizerLoop());
  return bank;
}

const rw::ClipBank& GameClips() {
  // Built on the first call, which pays for all the synthesis; later calls return the same bank.
  static const rw::ClipBank bank = BuildClipBanks();
  return bank;
}

const std::vector<std::string>& MusicClipNames() {
  static const std::vector<std::string> names{"MusicShop", "MusicCity", "MusicSessionEnd"};
  return names;
}

const std::vector<std::string>& UiClipNames() {
  // Ten entries, eight different clips: UiClick and UiPop come twice. Removing a repeat would
  // shift the index of the entries after it.
  static const std::vector<std::string> names{"UiBack", "UiClick",   "UiPop",  "UiWhoosh", "UiClick",
                                              "UiPop",  "UiConfirm", "UiBuzz", "UiSwitch", "UiHint"};
  return names;
}

const std::vector<std::string>& SfxClipNames() {
  // Sparkle comes twice, and UiPop and UiConfirm are also in the interface list, so the lists
  // overlap.
  static const std::vector<std::string> names{"ToolComplete", "Sparkle", "RugLand",   "DustPuff", "SoapSquish",
                                              "SprayBurst",   "UiPop",   "UiConfirm", "Sparkle",  "CoinJingle"};
  return names;
}

}  // namespace content
