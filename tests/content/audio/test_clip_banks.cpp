// The game's own sounds: every clip is there, has a sensible length, is not silent, and
// none is louder than its kind allows.
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/ClipBanks.h"
#include "engine/core/Log.h"

namespace {
// Measures the finished clips of the game's banks against limits set per kind of sound. The banks
// are built on the first call and then shared by all tests in the program, so the clips are
// synthesised once and tests only read them. A table of cases feeds one parameterised test that
// checks length, level and loop seam, while the plain tests cover the name lists, the two brush
// strokes and a missing name.
const rw::ClipBank& Bank() {
  static rw::ClipBank bank = content::BuildClipBanks();
  return bank;
}

// Caps per kind, peak and loudness (RMS), as the banks promise.
struct Level {
  float Peak, Rms;
};
constexpr Level Ui{0.35f, 0.09f}, Coin{0.39f, 0.1f}, Tool{0.45f, 0.11f}, Loop{0.35f, 0.09f}, Music{0.40f, 0.07f};

struct ClipCase {
  const char* Name;
  // Both bounds are in seconds and inclusive.
  float MinLength, MaxLength;
  Level Cap;
  // Set for clips that repeat, which are then also checked at the seam.
  bool Loops;
};
// GoogleTest finds this by argument type, so it must stay in the same namespace as ClipCase;
// failures then show the clip's name.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.Name; }
}  // namespace

class ClipBankClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipBankClips, HaveTheirLengthLevelAndSound) {
  const ClipCase c = GetParam();
  // Stops the test here if the clip is absent, before the pointer from Find is used.
  ASSERT_TRUE(Bank().Has(c.Name));
  rw::AudioClipPtr clip = Bank().Find(c.Name);
  EXPECT_EQ(clip->Name(), c.Name);
  EXPECT_GE(clip->Length(), c.MinLength);
  EXPECT_LE(clip->Length(), c.MaxLength);
  EXPECT_LE(clip->Peak(), c.Cap.Peak + 1e-4f) << "balanced: nothing startles";
  EXPECT_LE(clip->Rms(), c.Cap.Rms + 1e-4f) << "balanced in loudness too";
  // Reaching 60% of either cap is enough, because a short click can have a high peak but little
  // RMS. For a Tool clip that means a peak of at least 0.27 or an RMS of at least 0.066.
  EXPECT_TRUE(clip->Peak() >= c.Cap.Peak * 0.6f || clip->Rms() >= c.Cap.Rms * 0.6f)
      << "not too quiet to hear next to the others";
  EXPECT_GT(clip->Rms(), 0.01f) << "not silent";
  if (c.Loops) {
    // A loop seam without a click: the last samples flow into the first ones.
    const auto& s = clip->Samples();
    // On repeat the last sample is followed by the first, and a large jump between them would be
    // heard as a click.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.15f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ClipBankClips,
    ::testing::Values(ClipCase{"BrushForward", 0.15f, 0.3f, Tool, false},
                      ClipCase{"BrushBackward", 0.15f, 0.3f, Tool, false},
                      ClipCase{"BroomForward", 0.1f, 0.3f, Tool, false},
                      ClipCase{"BroomBackward", 0.1f, 0.3f, Tool, false},
                      ClipCase{"WaterStart", 0.3f, 1.0f, Tool, false}, ClipCase{"WaterLoop", 1.5f, 3, Loop, true},
                      ClipCase{"WaterStop", 0.2f, 1.0f, Tool, false}, ClipCase{"JetLoop", 1.5f, 3, Loop, true},
                      ClipCase{"MotorStart", 0.5f, 1.5f, Tool, false}, ClipCase{"MotorLoop", 1.5f, 3, Loop, true},
                      ClipCase{"MotorStop", 0.5f, 1.5f, Tool, false}, ClipCase{"VacuumStart", 0.5f, 1.5f, Tool, false},
                      ClipCase{"VacuumLoop", 1.5f, 3, Loop, true}, ClipCase{"VacuumStop", 0.5f, 1.5f, Tool, false},
                      ClipCase{"SprayBurst", 0.2f, 0.6f, Tool, false}, ClipCase{"SprayLoop", 1, 3, Loop, true},
                      ClipCase{"SqueegeeSqueak", 0.15f, 0.5f, Tool, false}, ClipCase{"FoamLoop", 1.5f, 3, Loop, true}));

INSTANTIATE_TEST_SUITE_P(
    Interface, ClipBankClips,
    ::testing::Values(ClipCase{"UiClick", 0.02f, 0.1f, Ui, false}, ClipCase{"UiConfirm", 0.1f, 0.4f, Ui, false},
                      ClipCase{"UiBack", 0.1f, 0.4f, Ui, false}, ClipCase{"UiSwitch", 0.02f, 0.1f, Ui, false},
                      ClipCase{"UiBuzz", 0.2f, 0.5f, Ui, false}, ClipCase{"CoinJingle", 0.2f, 0.8f, Coin, false},
                      ClipCase{"ToolComplete", 0.3f, 1.2f, Coin, false}));

INSTANTIATE_TEST_SUITE_P(Music, ClipBankClips,
                         ::testing::Values(ClipCase{"MusicShop", 6, 20, Music, true},
                                           ClipCase{"MusicCity", 6, 20, Music, true},
                                           ClipCase{"MusicSessionEnd", 6, 20, Music, true}));

TEST(ClipBanks, NumberedListsNameClipsThatExist) {
  EXPECT_EQ(content::MusicClipNames().size(), 3u);
  EXPECT_EQ(content::UiClipNames().size(), 10u);
  EXPECT_EQ(content::SfxClipNames().size(), 10u);
  for (const auto* list : {&content::MusicClipNames(), &content::UiClipNames(), &content::SfxClipNames()})
    for (const auto& n : *list) EXPECT_TRUE(Bank().Has(n)) << n;
  // Sounds are picked by their position in these lists, so inserting or reordering names changes
  // what a number plays. The checks here pin two such positions.
  EXPECT_EQ(content::UiClipNames()[7], "UiBuzz") << "interface sound 7 is the refusal";
  EXPECT_EQ(content::SfxClipNames()[9], "CoinJingle") << "effect 9 pays out";
  // The tool lists are checked as they stand in a default-built object.
  content::ToolClipNames tools;
  for (const auto* list : {&tools.Brush, &tools.WaterPipe, &tools.RotaryMachine, &tools.HandVacuum, &tools.Squeegee})
    for (const auto& n : *list) EXPECT_TRUE(Bank().Has(n)) << n;
}

TEST(ClipBanks, StrokeDirectionsSoundDifferent) {
  auto f = Bank().Find("BrushForward"), b = Bank().Find("BrushBackward");
  // Compares the raw samples, so this catches one clip being used for both directions.
  EXPECT_NE(f->Samples(), b->Samples());
}

TEST(ClipBanks, MissingNamesAnswerNothingAndSaySo) {
  rw::LogCapture log;
  // An unknown name gives a null pointer and an error in the log, so callers must check before
  // using the result.
  EXPECT_EQ(Bank().Find("NoSuchSound"), nullptr);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "audio: no clip named 'NoSuchSound'"));
}
