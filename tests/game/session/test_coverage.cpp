/*
 * Drives a rug's cleaning rules by building a rug with a given number of zones, taking tools and
 * covering zones with them. When a tool's count reaches the 80 percent mark, its kind is recorded,
 * one matching entry is struck from the required list and the stage may rise. The stage then picks
 * effect layers and dirt fades, while the recorded kinds decide whether ending the session warns
 * first. Make has to run before Take, and Cover counts for the tool taken last. Several tests
 * write the shared rug and session fields directly instead of covering zones.
 */
#include "tests/game/session/SessionFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/MeaningColors.h"
#include "engine/paint/PaintFade.h"
#include "engine/core/Time.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"

using namespace sessiontest;
using Kinds = std::vector<TType>;

struct Coverage : SessionFixture {
  FamilyAtticCarpetScript* Rug = nullptr;
  // Ids 2 and 4 share the Wiper family but differ in TType, which lets the stage test show that
  // the rule goes by kind and not by family.
  void Make(int zones, Kinds required = {}) {
    Rug = MakeRug<FamilyAtticCarpetScript>(zones, required);
    AddTool(1, TType::Brush, BaseToolType::Brush);
    AddTool(2, TType::Wiper, BaseToolType::Wiper);
    AddTool(3, TType::WaterPipe, BaseToolType::Water);
    AddTool(4, TType::PlasticSqueegy, BaseToolType::Wiper);
    AddTool(5, TType::Deodorant, BaseToolType::Scrub);
  }
};

TEST_F(Coverage, TheEightyPercentMark) {
  // The mark is 80 percent rounded up: 7 zones give 5.6, so 6, and 4 give 3.2, so all 4. Exact
  // results such as 8 of 10 or 4 of 5 must not be pushed one higher by float error.
  const std::pair<int, int> marks[] = {{50, 40}, {7, 6}, {4, 4}, {10, 8}, {1, 1}, {5, 4}};
  for (auto [zones, mark] : marks) EXPECT_EQ(CarpetHandler::CoverageMark(zones), mark) << zones;

  Make(50, {TType::Brush});
  Take(Rug, 1);
  // One zone short of the mark of 40, so nothing may be recorded yet; the single zone after it
  // tips the count.
  Cover(39);
  EXPECT_TRUE(Surface->TotalToolUsedInSession.empty());
  Cover(1);
  EXPECT_EQ(Surface->TotalToolUsedInSession, Kinds{TType::Brush});
  EXPECT_TRUE(Session->CarpetToolsRequirement.empty());
  Cover(10);  // all 50: only the side bar, no second record
  EXPECT_EQ(Surface->TotalToolUsedInSession, Kinds{TType::Brush});
  EXPECT_EQ(Surface->ToolUsedInSession.size(), 1u);
  EXPECT_EQ(Surface->ToolUsedInSession[0]->ToolID, 1);
}

TEST_F(Coverage, AKindIsStruckOncePerToolObjectAndAgainAfterAnotherKind) {
  Make(10, {TType::Brush, TType::Brush, TType::WaterPipe});
  Take(Rug, 1);
  Cover(10);
  // Only one of the two Brush entries goes, so a kind required twice has to be earned twice.
  EXPECT_EQ(Session->CarpetToolsRequirement, (Kinds{TType::Brush, TType::WaterPipe}));
  Take(Rug, 1);  // the same kind: same object, the count cannot reach the mark again
  Cover(10);
  EXPECT_EQ(Session->CarpetToolsRequirement.size(), 2u);
  // Merely taking another kind is enough to make the next brush a new object. The pipe covers
  // nothing, so its own entry stays in the list.
  Take(Rug, 3);
  Take(Rug, 1);  // a fresh brush after another kind
  EXPECT_EQ(Surface->SurfaceAreaUsed, 0);
  Cover(8);
  EXPECT_EQ(Session->CarpetToolsRequirement, Kinds{TType::WaterPipe});
  // The stage list still holds Brush from the first pass, so the second pass adds no stage,
  // although the session's record below does list it twice.
  EXPECT_EQ(Surface->TotalToolUsed, 1) << "a brush twice without a wiper counts one stage";
  EXPECT_EQ(Surface->TotalToolUsedInSession, (Kinds{TType::Brush, TType::Brush}));
}

TEST_F(Coverage, WiperZonesEmptyTheStageListSoTheNextBrushRaisesTheStage) {
  Make(5);
  Take(Rug, 1);
  Cover(5);
  ASSERT_EQ(Surface->TotalToolUsed, 1);
  Take(Rug, 2);
  // One zone of five is well below the mark of 4, so the emptying cannot depend on the wiper being
  // recorded.
  Cover(1);
  EXPECT_TRUE(Surface->ToolUsed.empty()) << "emptied on the first wiper zone, before the mark";
  Cover(4);
  EXPECT_EQ(Surface->TotalToolUsed, 1) << "the wiper itself never raises the stage";
  Take(Rug, 1);
  Cover(5);
  // Brush could count again because the wiper had emptied the stage list; without that, the stage
  // would stay at 1 as in the test before.
  EXPECT_EQ(Surface->TotalToolUsed, 2);
  Take(Rug, 4);  // a plastic squeegee takes the general branch
  Cover(5);
  EXPECT_EQ(Surface->TotalToolUsed, 3);
  // The squeegee added itself beside Brush and did not empty the list, although its family is
  // Wiper too.
  EXPECT_EQ(Surface->ToolUsed, (Kinds{TType::Brush, TType::PlasticSqueegy}));
}

TEST_F(Coverage, EffectLayersAndFadesFollowTheStage) {
  Make(5);
  Surface->DirtLayer = {1u << 9, 1u << 10, 1u << 11, 1u << 12};
  // Stage n uses layer n - 1, so stage 3 gives the third entry, 1 << 11. Stage 0 has no layer
  // before it and shares the first with stage 1.
  const std::pair<int, rw::LayerMask> stages[] = {{0, 1u << 9}, {1, 1u << 9}, {2, 1u << 10}, {3, 1u << 11}};
  for (auto [stage, mask] : stages) {
    Surface->TotalToolUsed = stage;
    EXPECT_EQ(Surface->GetEffectLayers(), mask) << stage;
  }
  std::vector<rw::PaintFade*> fades;
  for (int s = 0; s < 5; ++s) {
    auto* fade = World.CreateObject("Fade")->AddComponent<rw::PaintFade>();
    // The alpha starts at 0 and the component disabled, so both the 0.7 and the enabling must come
    // from the call. The colour itself has to survive it.
    fade->BlendColor = {0.2f, 0.3f, 0.4f, 0.0f};
    fade->SetEnabled(false);
    Surface->DirtFade.emplace_back(fade);
    fades.push_back(fade);
  }
  Surface->TotalToolUsed = 3;
  Surface->DirtFadeEffect(true, 0.2f);
  // The current stage is included, so stage 3 touches four fades, 0 to 3, and the fifth shows
  // where the loop must stop.
  for (int s = 0; s <= 3; ++s) {
    EXPECT_TRUE(fades[static_cast<size_t>(s)]->Enabled()) << s;
    EXPECT_FLOAT_EQ(fades[static_cast<size_t>(s)]->Blend.Color.a, 0.7f);
    EXPECT_FLOAT_EQ(fades[static_cast<size_t>(s)]->Blend.Color.r, 0.2f);
    EXPECT_FLOAT_EQ(fades[static_cast<size_t>(s)]->speed, 0.2f);
  }
  EXPECT_FALSE(fades[4]->Enabled()) << "stages past the current one are left alone";
}

struct EndCase {
  Kinds Used;
  bool Allowed;
};

TEST_F(Coverage, TheEndCheckWantsASqueegeeLastOrBeforeAScent) {
  Make(5);
  // Only the end of the list counts. A squeegee kind must be last, or directly before a closing
  // scent. ScotchGuard is not treated as a scent, so Wiper followed by it fails, and a Brush after
  // the Wiper spoils it as well.
  const EndCase cases[] = {
      {{}, false},
      {{TType::Brush, TType::Wiper}, true},
      {{TType::Wiper, TType::Deodorant}, true},
      {{TType::MetalSqueegee, TType::VictoryMusk}, true},
      {{TType::Deodorant}, false},
      {{TType::Wiper, TType::Brush}, false},
      {{TType::PlasticSqueegy}, true},
      {{TType::Brush, TType::Deodorant, TType::Wiper, TType::ScotchGuard}, false},
  };
  for (const auto& c : cases) {
    Surface->TotalToolUsedInSession = c.Used;
    EXPECT_EQ(Session->WasTargetToolUsedCorrectly(), c.Allowed) << c.Used.size();
  }
}

TEST_F(Coverage, EndingWarnsOnceThenEnds) {
  Make(5);
  int ended = 0;
  SessionSeams::EndGameSequence = [&] { ++ended; };
  // Deodorant with no squeegee before it fails the end check, so the first call warns with popup 7
  // and does not end. The second call ends although the list is unchanged: the warning holds the
  // player up just once.
  Surface->TotalToolUsedInSession = {TType::Deodorant};
  Session->EndGameFunc();
  EXPECT_EQ(Popups, std::vector<int>{7});
  EXPECT_EQ(ended, 0);
  Session->EndGameFunc();
  EXPECT_EQ(ended, 1);
  Session->EndButton();
  EXPECT_EQ(Popups, (std::vector<int>{7, 8}));
}

TEST_F(Coverage, BarsRoundHalvesToEvenAndTurnGreenAtEighty) {
  Make(10, {TType::Brush, TType::WaterPipe, TType::Wiper});
  auto* bar = World.CreateObject("Bar")->AddComponent<rw::Image>();
  auto* label = World.CreateObject("Label")->AddComponent<rw::Text>();
  auto* overall = World.CreateObject("Overall")->AddComponent<rw::Image>();
  auto* overallText = World.CreateObject("OverallText")->AddComponent<rw::Text>();
  Session->fillImage2.Reset(bar);
  Session->ProgressText.Reset(label);
  Session->fillImage.Reset(overall);
  Session->CarpetCleantext.Reset(overallText);
  Session->fillSpeed = 0;  // hold the bar where the case puts it
  struct Case {
    float Fill;
    const char* Text;
    bool Green;
  };
  // 79.5 rounds to the even 80, and so does 80.5, where rounding halves up would show 81. The
  // colour follows the rounded number, so a fill of 0.795 is already green.
  const Case cases[] = {{0.79f, "79 %", false}, {0.795f, "80 %", true}, {0.805f, "80 %", true}, {0.8f, "80 %", true}};
  for (const auto& c : cases) {
    bar->fillAmount = c.Fill;
    Session->Update();
    EXPECT_EQ(label->text, c.Text);
    // The palette's green from the mark on, its blue below: never the raw screen primaries.
    EXPECT_EQ(label->color, c.Green ? rw::UIStyle::Green : MeaningColors::Of(Meaning::ToolUnder)) << c.Text;
    EXPECT_NE(label->color, glm::vec4(0, 0, 1, 1));
    EXPECT_NE(label->color, glm::vec4(0, 1, 0, 1));
  }
  // The overall bar follows the struck entries: one of three done.
  Session->CarpetToolsRequirement = {TType::WaterPipe, TType::Wiper};
  // Ten seconds of frames let the bar ease to its target. The time scale is set again before each
  // tick so the bar runs at normal speed whatever the scale was left at.
  for (int f = 0; f < 600; ++f) {
    rw::Time::SetTimeScale(1);
    World.Tick(1.0f / 60.0f);
  }
  EXPECT_NEAR(overall->fillAmount, 1.0f / 3.0f, 1e-3f);
  EXPECT_EQ(overallText->text, "33 %");
}

TEST_F(Coverage, AnEmptyRequiredListShowsTheOverallBarFull) {
  Make(10);
  auto* overall = World.CreateObject("Overall")->AddComponent<rw::Image>();
  overall->fillAmount = 0;
  Session->fillImage.Reset(overall);
  // An odd value to watch: with 7 of 10 zones covered, a refreshed target would no longer be 0.5.
  // The overall bar must also reach 1 in a single Update, with no required entries to divide by.
  Session->targetFillAmount = 0.5f;
  Surface->SurfaceAreaUsed = 7;
  Session->Update();
  EXPECT_EQ(overall->fillAmount, 1.0f);
  EXPECT_EQ(Session->targetFillAmount, 0.5f) << "the per-tool target is never refreshed";
}
