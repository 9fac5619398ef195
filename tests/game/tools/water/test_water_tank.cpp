// The water tools drink from the player's tank while held: 0.2 for every full second,
// the held time carried across presses, never below empty, nothing for the water pipe
// in the tutorial (the jet spray drinks there too), and nothing while the pipe is paused
// under the hint or settings panel.
#include "engine/prefs/PrefStore.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Water.h"
#include "tests/game/tools/water/WaterToolScene.h"

using namespace watertest;

namespace {
enum class Kind { Pipe, Jet };

struct UseCase {
  const char* Name;
  Kind Tool;
  float Tank;
  std::vector<int> Presses;  // frames held per press, the press frame included
  float Left;
  bool Stopped;
  bool Tutorial = false;
  bool HintOpen = false;
};

std::ostream& operator<<(std::ostream& os, const UseCase& c) { return os << c.Name; }

struct WaterKinds : WaterToolScene {
  ATool* TakeTool(Kind k) {
    if (k == Kind::Pipe) return TakeNew<Water>(1, TType::WaterPipe, BaseToolType::Water);
    return TakeNew<PowerJetTool>(1, TType::JetSpray, BaseToolType::Water);
  }
  static bool Stopped(ATool* t) {
    if (auto* w = dynamic_cast<Water*>(t)) return w->stopWorking;
    return dynamic_cast<PowerJetTool*>(t)->stopWorking;
  }
};
struct WaterUse : WaterKinds, ::testing::WithParamInterface<UseCase> {};
struct RunningDry : WaterKinds, ::testing::WithParamInterface<Kind> {};

// 60 frames of 1/60 s make a second; a few frames more absorb the rounding of the sum.
const UseCase UseCases[] = {
    {"PipeHeldTwoAndAHalfSecondsUsesTwoDeductions", Kind::Pipe, 1.0f, {150}, 0.6f, false},
    {"PipeTwoPressesOfSixTenthsAddUpToOneDeduction", Kind::Pipe, 1.0f, {36, 36}, 0.8f, false},
    {"PipeOnePressOfSixTenthsUsesNothing", Kind::Pipe, 1.0f, {36}, 1.0f, false},
    {"PipeLastTenthBecomesEmptyNotNegative", Kind::Pipe, 0.1f, {63}, 0.0f, false},
    {"PipeNextFullSecondWithoutWaterStops", Kind::Pipe, 0.1f, {130}, 0.0f, true},
    {"PipeFiveDeductionsEmptyATankOfOneExactly", Kind::Pipe, 1.0f, {390}, 0.0f, true},
    {"PipeInTheTutorialUsesNothing", Kind::Pipe, 1.0f, {390}, 1.0f, false, true},
    {"PipeUnderTheHintPanelUsesNothing", Kind::Pipe, 1.0f, {150}, 1.0f, false, false, true},
    {"JetHeldTwoAndAHalfSecondsUsesTwoDeductions", Kind::Jet, 1.0f, {150}, 0.6f, false},
    {"JetTwoPressesOfSixTenthsAddUpToOneDeduction", Kind::Jet, 1.0f, {36, 36}, 0.8f, false},
    {"JetInTheTutorialStillDrinks", Kind::Jet, 1.0f, {150}, 0.6f, false, true},
    {"JetUnderTheHintPanelKeepsWorking", Kind::Jet, 1.0f, {150}, 0.6f, false, false, true},
    {"JetNextFullSecondWithoutWaterStops", Kind::Jet, 0.1f, {130}, 0.0f, true},
};
}  // namespace

TEST_P(WaterUse, DrainsTheTankOverHeldTime) {
  const UseCase& c = GetParam();
  ATool* tool = TakeTool(c.Tool);
  ASSERT_NE(tool, nullptr);
  Player->AvailableWaterCapacity = c.Tank;
  Player->Tutorial = c.Tutorial;
  SessionSeams::IsHintOrSettingsPanelOpen = [open = c.HintOpen] { return open; };
  for (int frames : c.Presses) {
    Tap(OverRug(), frames);
    Frames(10);
  }
  EXPECT_NEAR(Player->AvailableWaterCapacity, c.Left, 1e-5f);
  EXPECT_GE(Player->AvailableWaterCapacity, 0.0f);
  EXPECT_EQ(Stopped(tool), c.Stopped);
}

INSTANTIATE_TEST_SUITE_P(Table, WaterUse, ::testing::ValuesIn(UseCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_P(RunningDry, StopsTheSprayAndAsksForWaterUntilThereIsSome) {
  ATool* tool = TakeTool(GetParam());
  auto* fade = Surface->Object().AddComponent<rw::PaintFade>();
  Surface->DirtFade = {rw::Handle<rw::PaintFade>(fade)};
  rw::SceneObject* stream = tool->Object().FindChild("WaterParticle");
  rw::SceneObject* grow = tool->Object().FindChild("WaterGrow");
  ASSERT_TRUE(stream && grow);
  Player->AvailableWaterCapacity = 0;

  Press(OverRug());
  EXPECT_TRUE(ModelCollider()->Enabled());
  EXPECT_TRUE(stream->ActiveSelf());
  EXPECT_TRUE(fade->Enabled()) << "the rug softens under the water";
  for (int i = 0; i < 70 && !Stopped(tool); ++i) MoveTo(OverRug());
  ASSERT_TRUE(Stopped(tool));
  EXPECT_FALSE(ModelCollider()->Enabled());
  EXPECT_FALSE(stream->ActiveSelf());
  EXPECT_FALSE(grow->ActiveSelf());
  EXPECT_EQ(ClipIndex(), 2) << "the stop sound";
  EXPECT_FALSE(fade->Enabled()) << "no water, no softening: the rug must not go on cleaning itself";
  EXPECT_TRUE(Popups.empty()) << "the popup comes in the frames after";

  MoveTo(OverRug());
  ASSERT_EQ(Popups, std::vector<int>{9});
  // While a popup is open it is not stacked again; the player closes it: it comes back.
  bool popupOpen = true;
  SessionSeams::IsMessagePopupOpen = [&popupOpen] { return popupOpen; };
  Frames(5);
  EXPECT_EQ(Popups.size(), 1u);
  popupOpen = false;
  Frame();
  EXPECT_EQ(Popups.size(), 2u);
  // In the tool shop the player is buying water: no popup until the shop closes.
  bool shopOpen = true;
  SessionSeams::IsToolShopOpen = [&shopOpen] { return shopOpen; };
  popupOpen = false;
  Frames(5);
  EXPECT_EQ(Popups.size(), 2u);
  shopOpen = false;
  Frame();
  EXPECT_EQ(Popups.size(), 3u);
  // Stopped, the tool ignores the finger.
  Release();
  Press(OverRug());
  EXPECT_FALSE(ModelCollider()->Enabled());
  Release();

  Player->AvailableWaterCapacity = 1;
  Frame();
  EXPECT_FALSE(Stopped(tool));
  EXPECT_TRUE(grow && !grow->ActiveSelf()) << "the grown water stays gone";
  Press(OverRug());
  EXPECT_NEAR(Player->AvailableWaterCapacity, 0.8f, 1e-5f) << "the carried second is drawn at once";
  EXPECT_TRUE(ModelCollider()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Tools, RunningDry, ::testing::Values(Kind::Pipe, Kind::Jet),
                         [](const auto& p) { return std::string(p.param == Kind::Pipe ? "Pipe" : "Jet"); });

TEST_F(WaterToolScene, TheTankIsSavedAsThePlayerStateSavesIt) {
  rw::PrefStore store;
  rw::Prefs::SetStore(&store);
  auto* pipe = TakeNew<Water>(1, TType::WaterPipe, BaseToolType::Water);
  ASSERT_NE(pipe, nullptr);
  Player->AvailableWaterCapacity = 3;
  Tap(OverRug(), 150);
  Player->SaveGameData();
  EXPECT_NEAR(store.GetFloat("WaterRemaining", -1), 2.6f, 1e-5f);
  rw::Prefs::SetStore(nullptr);
}
