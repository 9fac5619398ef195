// The three-part motor sound (start once, loop while in use, stop on release) of the water
// pipe, jet spray, rotary machine and hand vacuum, and the single sounds of the twin-brush
// rotary and the shop vacuum. The test clips: start 0.5 s, loop 1 s, stop 0.4 s.
#include "game/tools/CRBR2Clean2.h"
#include "game/tools/HandVasumeScript.h"
#include "game/tools/Machine.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Vacume.h"
#include "game/tools/Water.h"
#include "tests/game/tools/water/WaterToolScene.h"

using namespace watertest;

namespace {
struct SoundCase {
  const char* Name;
  ATool* (*Take)(WaterToolScene&);
};
std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.Name; }

template <typename T>
ATool* TakeAs(WaterToolScene& s, TType kind, BaseToolType family) {
  return s.TakeNew<T>(1, kind, family);
}

const SoundCase Sequenced[] = {
    {"WaterPipe", [](WaterToolScene& s) { return TakeAs<Water>(s, TType::WaterPipe, BaseToolType::Water); }},
    {"JetSpray", [](WaterToolScene& s) { return TakeAs<PowerJetTool>(s, TType::JetSpray, BaseToolType::Water); }},
    {"RotaryMachine",
     [](WaterToolScene& s) { return TakeAs<Machine>(s, TType::RotatoryMachine, BaseToolType::Scrub); }},
    {"HandVacuum",
     [](WaterToolScene& s) { return TakeAs<HandVasumeScript>(s, TType::HandVacuum, BaseToolType::Scrub); }},
};

struct ThreePartSound : WaterToolScene, ::testing::WithParamInterface<SoundCase> {};
}  // namespace

TEST_P(ThreePartSound, StartsThenLoopsWhileHeldThenStops) {
  ASSERT_NE(GetParam().Take(*this), nullptr);
  EXPECT_FALSE(Source()->IsPlaying()) << "silent until pressed";
  Press(OverRug());
  EXPECT_EQ(ClipIndex(), 0);
  EXPECT_FALSE(Source()->Loop);
  for (int i = 0; i < 45; ++i) MoveTo(OverRug());  // 0.75 s: the start has ended
  EXPECT_EQ(ClipIndex(), 1);
  EXPECT_TRUE(Source()->Loop);
  for (int i = 0; i < 90; ++i) MoveTo(OverRug());
  EXPECT_EQ(ClipIndex(), 1) << "the loop goes on while held";
  EXPECT_TRUE(Source()->IsPlaying());
  Release();
  EXPECT_EQ(ClipIndex(), 2);
  EXPECT_FALSE(Source()->Loop);
  Frames(30);
  EXPECT_FALSE(Source()->IsPlaying()) << "the stop sound plays once";
}

TEST_P(ThreePartSound, ATapShorterThanTheStartSoundPlaysTheStopAndNoLoop) {
  ASSERT_NE(GetParam().Take(*this), nullptr);
  Tap(OverRug(), 6);  // 0.1 s
  EXPECT_EQ(ClipIndex(), 2);
  // The press's wait for the end of the start sound wakes after the stop sound and must
  // find the tool no longer in use.
  Frames(90);
  EXPECT_EQ(ClipIndex(), 2);
  EXPECT_FALSE(Source()->Loop);
  EXPECT_FALSE(Source()->IsPlaying());
  // A second press starts afresh and reaches its loop.
  Press(OverRug());
  for (int i = 0; i < 45; ++i) MoveTo(OverRug());
  EXPECT_EQ(ClipIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, ThreePartSound, ::testing::ValuesIn(Sequenced),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(WaterToolScene, TheTwinRotaryAndTheShopVacuumPlayOneSoundWhilePressed) {
  for (int round = 0; round < 2; ++round) {
    const int id = round + 1;
    if (round == 0) {
      ASSERT_NE(TakeNew<CRBR2Clean2>(id, TType::CRBR2Clean2, BaseToolType::Scrub), nullptr);
    } else {
      ASSERT_NE(TakeNew<Vacume>(id, TType::Vacuum, BaseToolType::Scrub), nullptr);
    }
    SCOPED_TRACE(Session->CurrentTool->TypeName());
    Press(OverRug());
    for (int i = 0; i < 90; ++i) MoveTo(OverRug());
    EXPECT_EQ(ClipIndex(), 1) << "the source as the template set it";
    EXPECT_TRUE(Source()->IsPlaying());
    Release();
    EXPECT_FALSE(Source()->IsPlaying()) << "no stop sound";
  }
}
