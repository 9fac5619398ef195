// The brush and the modern broom hear each stroke step along the rug (z) and play a
// forward (toward +z) or backward stroke; the brush bends the pitch with the speed and
// waits 0.1 s between two sounds, the broom only hears steps of more than half a metre
// and logs each one.
#include "engine/core/Log.h"
#include "game/tools/Brush.h"
#include "game/tools/ModernBroom.h"
#include "tests/game/tools/scrub/ScrubScene.h"

using namespace scrubtest;

namespace {

struct StrokeCase {
  const char* Name;
  const Kind* Tool;
  float Dx, Dz;                    // how far the finger moves, in metres, after the model has settled
  std::vector<std::string> Clips;  // the stroke sounds that must all be this one; empty: none
};

class StrokeDetection : public ScrubScene, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeDetection, PlaysTheStrokeOfTheDirectionOnlyPastTheThreshold) {
  const StrokeCase& c = GetParam();
  TakeKind(*c.Tool);
  Frames(12);  // past the brush's replay delay since the start of the clock
  Press(OnRug());
  HoldAt(OnRug(), 90);  // the model settles on the rug
  const size_t before = VoiceCount();
  rw::LogCapture log;
  HoldAt(Pixel(-2 - c.Dx, c.Dz), 90);
  const std::vector<std::string> played = ClipsSince(before);
  if (c.Clips.empty()) {
    EXPECT_TRUE(played.empty()) << c.Name << ": " << played.size() << " sounds";
  } else {
    ASSERT_FALSE(played.empty()) << c.Name;
    for (const std::string& clip : played) EXPECT_EQ(clip, c.Clips.front()) << c.Name;
  }
  if (c.Tool == &BroomKind) {
    // One log line per detected step, and each detected step plays one sound.
    int lines = 0;
    for (const auto& line : log.Lines())
      if (line.Level == rw::LogLevel::Debug && !line.Text.empty() &&
          line.Text.find_first_not_of("-0123456789.e") == std::string::npos)
        ++lines;
    EXPECT_EQ(lines, static_cast<int>(played.size())) << c.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeDetection,
                         ::testing::Values(StrokeCase{"brush_tiny_forward", &BrushKind, 0, 0.008f, {}},
                                           StrokeCase{"brush_forward", &BrushKind, 0, 0.05f, {"BrushForward"}},
                                           StrokeCase{"brush_backward", &BrushKind, 0, -0.05f, {"BrushBackward"}},
                                           StrokeCase{"brush_sideways_only", &BrushKind, 1.0f, 0, {}},
                                           StrokeCase{"broom_short_forward", &BroomKind, 0, 0.45f, {}},
                                           StrokeCase{"broom_short_backward", &BroomKind, 0, -0.45f, {}},
                                           StrokeCase{"broom_forward", &BroomKind, 0, 0.8f, {"BroomForward"}},
                                           StrokeCase{"broom_backward", &BroomKind, 0, -0.8f, {"BroomBackward"}},
                                           StrokeCase{"broom_sideways_only", &BroomKind, 1.5f, 0, {}}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(ScrubScene, ABroomStepOfMoreThanHalfAMetreIsLoggedOnceWithItsLength) {
  TakeKind(BroomKind);
  Press(OnRug());
  HoldAt(OnRug(), 90);
  rw::LogCapture log;
  HoldAt(OnRug(0.8f), 90);  // 0.8 m forward: one step past 0.5, the rest stays below it
  std::vector<float> steps;
  for (const auto& line : log.Lines())
    if (line.Level == rw::LogLevel::Debug && line.Text.find_first_not_of("-0123456789.e") == std::string::npos)
      steps.push_back(std::stof(line.Text));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_GT(steps[0], 0.5f);
  EXPECT_LT(steps[0], 0.6f) << "the step is heard as soon as it passes the threshold";
}

struct PitchCase {
  const char* Name;
  float Dz;        // one jump of the finger along the rug
  int Frames;      // held after the jump
  float Expected;  // the pitch of the stroke sound heard first
};

class BrushPitch : public ScrubScene, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(BrushPitch, FollowsTheStrokeSpeedWithinItsLimitsAndIsOneAfterRelease) {
  const PitchCase& c = GetParam();
  auto* brush = TakeKind<Brush>(BrushKind);
  ASSERT_NE(brush, nullptr);
  Frames(12);
  Press(OnRug(-2.5f));
  HoldAt(OnRug(-2.5f), 90);
  const size_t before = VoiceCount();
  HoldAt(OnRug(-2.5f + c.Dz), c.Frames);
  ASSERT_GT(VoiceCount(), before) << c.Name;
  EXPECT_NEAR(Device->Voices.at(static_cast<rw::VoiceId>(before + 1)).Params.Pitch, c.Expected, 1e-4f) << c.Name;
  Release();
  EXPECT_EQ(brush->SoundSource->Pitch, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitch, BrushPitch,
                         ::testing::Values(PitchCase{"fast", 5.0f, 6, 1.5f}, PitchCase{"very_slow", 0.03f, 60, 0.8f}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(ScrubScene, TwoBrushStepsWithinATenthOfASecondPlayOnlyTheFirst) {
  auto* brush = TakeKind<Brush>(BrushKind);
  Frames(12);
  Press(OnRug(-2.5f));
  HoldAt(OnRug(-2.5f), 90);
  const size_t before = VoiceCount();
  // A fast stroke: a step is detected in every frame, a sound at most every 0.1 s.
  int steps = 0;
  for (int i = 0; i < 12; ++i) {
    const float last = brush->lastBrushPosition.z;
    MoveTo(OnRug(2.5f));
    steps += brush->lastBrushPosition.z != last ? 1 : 0;
    if (i == 5) {
      EXPECT_EQ(VoiceCount() - before, 1u) << "six steps within 0.1 s, one sound";
    }
  }
  EXPECT_EQ(steps, 12);
  EXPECT_EQ(VoiceCount() - before, 2u) << "twelve steps within 0.2 s, two sounds";
}

TEST_F(ScrubScene, TheBroomHasNoReplayDelay) {
  auto* broom = TakeKind<ModernBroom>(BroomKind);
  Frames(2);
  const size_t before = VoiceCount();
  broom->PlaySound(0);
  broom->PlaySound(1);
  EXPECT_EQ(ClipsSince(before), (std::vector<std::string>{"BroomForward", "BroomBackward"}));
}

}  // namespace
