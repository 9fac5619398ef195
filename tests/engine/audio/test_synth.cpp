/*
 * Checks the sound generators by measuring their samples, with no audio device or World involved.
 * Zero crossings stand for pitch, the peak for level and the root mean square for loudness over a
 * stretch. The filters and shaping functions change a Sound in place, so a test that needs the
 * untouched samples copies them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace rw::synth;

namespace {
// A period crosses zero twice, so 440 Hz over one second gives about 880. A sample of exactly 0
// counts as positive.
int ZeroCrossings(const Sound& s) {
  int n = 0;
  for (size_t i = 1; i < s.Samples.size(); ++i)
    if ((s.Samples[i - 1] < 0) != (s.Samples[i] < 0)) ++n;
  return n;
}
float Peak(const Sound& s) {
  float p = 0;
  for (float v : s.Samples) p = std::max(p, std::fabs(v));
  return p;
}
// The range is half open and must not be empty, as its length is the divisor.
float Rms(const Sound& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s.Samples[i] * s.Samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}
}  // namespace

TEST(Synth, ToneHasItsLengthAndFrequency) {
  Sound s = Tone(Wave::Sine, 440, 440, 1.0f, 8000);
  EXPECT_EQ(s.Samples.size(), 8000u);
  EXPECT_NEAR(ZeroCrossings(s), 880, 3);
  EXPECT_NEAR(Peak(s), 1.0f, 1e-3f);
}

TEST(Synth, GlideMovesThePitchFromStartToEnd) {
  // At 16000 samples a second, the 1600 samples cut from each end are a tenth of a second.
  Sound s = Tone(Wave::Sine, 200, 800, 1.0f, 16000);
  Sound head{s.Rate, {s.Samples.begin(), s.Samples.begin() + 1600}};
  Sound tail{s.Rate, {s.Samples.end() - 1600, s.Samples.end()}};
  // Over a tenth of a second: about 2 x 210 crossings at the start, 2 x 750 at the end.
  EXPECT_NEAR(ZeroCrossings(head), 42, 6);
  EXPECT_NEAR(ZeroCrossings(tail), 150, 12);
}

TEST(Synth, NoiseIsDeterministicAndNotSilent) {
  for (NoiseColor c : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
    // The last argument is the seed: 5 twice must give equal samples, and 6 must give others.
    Sound a = Noise(0.2f, c, 5), b = Noise(0.2f, c, 5), other = Noise(0.2f, c, 6);
    EXPECT_EQ(a.Samples, b.Samples);
    EXPECT_NE(a.Samples, other.Samples);
    EXPECT_GT(Rms(a, 0, a.Samples.size()), 0.01f);
  }
}

TEST(Synth, LowPassRemovesHighFrequencies) {
  Sound high = Tone(Wave::Sine, 6000, 6000, 0.5f, 44100);
  Sound low = Tone(Wave::Sine, 200, 200, 0.5f, 44100);
  LowPass(high, 500, 500);
  LowPass(low, 500, 500);
  // The first 4410 samples, 0.1 s, are left out so that the filter has settled. An unfiltered
  // full-scale sine measures about 0.707, so 0.6 means the low tone passes nearly whole.
  EXPECT_LT(Rms(high, 4410, high.Samples.size()), 0.03f);
  EXPECT_GT(Rms(low, 4410, low.Samples.size()), 0.6f);
}

TEST(Synth, EnvelopeStartsAndEndsSilentAndHoldsTheSustain) {
  // A square wave has the same magnitude all along, so the samples show the envelope directly. At
  // 1000 samples a second, index 100 is 0.1 s, the end of the attack.
  Sound s = Tone(Wave::Square, 100, 100, 1.0f, 1000);
  Envelope(s, {0.1f, 0.1f, 0.5f, 0.2f});
  EXPECT_NEAR(std::fabs(s.Samples.front()), 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(s.Samples.back()), 0.0f, 0.01f);
  EXPECT_NEAR(std::fabs(s.Samples[100]), 1.0f, 0.02f) << "full level after the attack";
  EXPECT_NEAR(std::fabs(s.Samples[500]), 0.5f, 1e-3f) << "sustain level";
}

TEST(Synth, NormalizeSetsThePeakAndLeavesSilenceAlone) {
  Sound s = Tone(Wave::Saw, 300, 300, 0.1f);
  Gain(s, 0.1f);
  Normalize(s, 0.4f);
  EXPECT_NEAR(Peak(s), 0.4f, 1e-5f);
  // Silence has a peak of 0, from which no scale factor can be worked out, so it has to stay as it
  // is.
  Sound quiet = Silence(0.1f);
  Normalize(quiet, 0.4f);
  EXPECT_EQ(Peak(quiet), 0.0f);
}

TEST(Synth, MakeLoopShortensAndJoinsTheSeam) {
  // 110.3 Hz over a second does not end on a whole period: a plain loop would jump.
  Sound plain = Tone(Wave::Sine, 110.3f, 110.3f, 1.0f);
  Sound s = plain;
  MakeLoop(s, 0.1f);
  // The loop gives up the 0.1 s used for the join, 4410 samples at 44100 a second.
  EXPECT_EQ(s.Samples.size(), 44100u - 4410u);
  const float step = 2 * 3.1416f * 110.3f / 44100.0f;  // largest change between two samples
  // One step is about 0.016, so the joined ends may differ by 0.024 at most, while the plain tone
  // must jump by more than 0.157 there.
  EXPECT_LT(std::fabs(s.Samples.back() - s.Samples.front()), 1.5f * step);
  EXPECT_GT(std::fabs(plain.Samples.back() - plain.Samples.front()), 10 * step) << "the case needs a seam";
}

struct NoteCase {
  const char* Note;
  float Hz;
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.Note; }
class NoteNames : public ::testing::TestWithParam<NoteCase> {};
TEST_P(NoteNames, MapToEqualTemperament) { EXPECT_NEAR(NoteFrequency(GetParam().Note), GetParam().Hz, 0.05f); }
// A frequency of 0 marks names that must be refused: an unknown letter, a missing octave, a stray
// character and the rest sign.
INSTANTIATE_TEST_SUITE_P(Table, NoteNames,
                         ::testing::Values(NoteCase{"A4", 440}, NoteCase{"A5", 880}, NoteCase{"C4", 261.63f},
                                           NoteCase{"F#6", 1479.98f}, NoteCase{"Bb1", 58.27f}, NoteCase{"E7", 2637.02f},
                                           NoteCase{"H4", 0}, NoteCase{"C", 0}, NoteCase{"Cx4", 0}, NoteCase{".", 0}));

TEST(Synth, PatternIsExactlyItsStepsLongAndPlaysItsNotes) {
  Instrument ins;
  Sound s = Pattern("A4 . A4:2 . C5:3", 0.1f, ins, 8000);
  // The lengths add up as 1 + 1 + 2 + 1 + 3 = 8 steps; at 0.1 s and 8000 samples a second a step
  // is 800 samples, 6400 in all.
  EXPECT_EQ(PatternSteps("A4 . A4:2 . C5:3"), 8);
  EXPECT_EQ(s.Samples.size(), 6400u);
  EXPECT_GT(Rms(s, 0, 700), 0.1f) << "first note";
  // The rest covers samples 800 to 1600; the first 50 are skipped to leave the note before it room
  // to end. The last note starts at 4000.
  EXPECT_LT(Rms(s, 850, 1600), 1e-4f) << "the rest is silent";
  EXPECT_GT(Rms(s, 5000, 6000), 0.1f) << "last note";
}

TEST(Synth, MalformedNotesRestAndSayWhy) {
  rw::LogCapture log;
  Sound s = Pattern("A4 Q9 A4:x", 0.1f, Instrument{}, 8000);
  // Both bad entries still take one step each, so three steps of 800 samples remain and later
  // notes would keep their time.
  EXPECT_EQ(s.Samples.size(), 2400u);
  EXPECT_LT(Rms(s, 850, 1550), 1e-4f);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "synth: 'Q9' is not a note"));
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "synth: bad note length in 'A4:x'"));
}

TEST(Synth, WavFileHasAHeaderAndEverySample) {
  auto clip = ToClip("beep", Tone(Wave::Sine, 440, 440, 0.25f, 8000));
  auto path = std::filesystem::temp_directory_path() / "rw_synth_test.wav";
  ASSERT_TRUE(WriteWav(*clip, path.string()));
  // The header is 44 bytes, and 0.25 s at 8000 samples a second makes 2000 samples of two bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * 2000u);
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  char head[12];
  ASSERT_EQ(std::fread(head, 1, 12, f), 12u);
  std::fclose(f);
  EXPECT_EQ(std::string(head, 4), "RIFF");
  // Bytes 4 to 7 hold the RIFF size, so the format name starts at byte 8.
  EXPECT_EQ(std::string(head + 8, 4), "WAVE");
  std::filesystem::remove(path);
  rw::LogCapture log;
  EXPECT_FALSE(WriteWav(*clip, "/nonexistent-dir/x.wav"));
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "synth: cannot write"));
}
