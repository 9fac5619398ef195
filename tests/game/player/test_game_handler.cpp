/*
 * Runs the player state through whole runs of the game on one in-memory store: tests plant saved
 * values or change the live state, end the run, and check what the store or the next run holds.
 * StartGame replaces the World, so a GameHandler pointer from the run before is dead and must be
 * taken again from its result. Part of the saved state is read while scene 0 loads, but the player
 * id and the start steps wait for the first frame. Quit() or a focus loss writes the values back;
 * dropping the World without either writes nothing.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/SaveKeys.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "tests/game/player/PlayerFixture.h"

using namespace playertest;

namespace {

// Names only, in the store's own order. The tests compare against a single expected key, so that
// order does not matter.
std::vector<std::string> Keys(const rw::PrefStore& s) {
  std::vector<std::string> out;
  for (auto& [k, v] : s.All()) out.push_back(k);
  return out;
}

TEST_F(PlayerTest, FirstStartWipesTheStoreOnceAndTheSecondKeepsIt) {
  // Left over from an older save format.
  Store.SetInt("Jems", 99);
  Store.SetInt("ToolUnlocked2", 1);
  Store.SetString("Username", "old");
  rw::LogCapture log;
  // No ResetData5 key exists yet, so this start clears the three values planted above before it
  // loads. Gems then come from the set-up (7, not 99) and the brush is locked again (0, not 1).
  GameHandler* g = StartGame(SmallGame());
  ASSERT_TRUE(g);
  EXPECT_TRUE(log.Contains("player: save format 5 is new here; 3 saved values were cleared (ResetData5 := 1)"));
  EXPECT_EQ(Keys(Store), std::vector<std::string>{"ResetData5"});
  EXPECT_EQ(Store.GetInt("ResetData5"), 1);
  EXPECT_EQ(g->Gems, 7);
  EXPECT_EQ(g->CleaningTool[2].ToolUnlocked, 0);

  g->Gems = 12;
  Quit();
  log.Clear();
  // The marker from the first run is still in the store, so nothing is wiped and the saved 12 wins
  // over the set-up's 7.
  g = StartGame(SmallGame());
  EXPECT_FALSE(log.Contains("is new here"));
  EXPECT_EQ(g->Gems, 12);
  EXPECT_EQ(Store.GetInt("Jems"), 12);
}

TEST_F(PlayerTest, ANewSaveFormatNumberWipesAgain) {
  GameHandler* g = StartGame(SmallGame());
  g->Gems = 30;
  Quit();
  auto next = SmallGame();
  // The marker key carries the format number: with 6 the game looks for ResetData6, finds none and
  // clears everything, the old ResetData5 included. The 30 gems saved above are lost.
  next.Start.ResetData = 6;
  g = StartGame(next);
  EXPECT_EQ(g->Gems, 7);
  EXPECT_EQ(Keys(Store), std::vector<std::string>{"ResetData6"});
}

TEST_F(PlayerTest, ReloadingTheFirstSceneKeepsTheFirstInstance) {
  GameHandler* g = StartGame(SmallGame());
  LevelControll* l = LevelControll::instance.Get();
  g->Coins = 321;
  g->CleaningTool[0].OwnedAmount = 0.25f;
  Store.SetInt("LocalCoins", 5);  // a second copy that loaded would pick this up
  World->LoadScene(1);
  Frames();
  // Scene 0's loader runs AddPlayerState again, so the new copies have to give way without
  // touching the first ones. Coins staying at 321, not 5, show that no second load reached the
  // live state.
  World->LoadScene(0);
  Frames(2);
  EXPECT_EQ(GameHandler::instance.Get(), g);
  EXPECT_EQ(LevelControll::instance.Get(), l);
  EXPECT_EQ(g->Coins, 321);
  EXPECT_EQ(World->FindObjectsOfType<GameHandler>(true).size(), 1u);
  EXPECT_EQ(World->FindObjectsOfType<LevelControll>(true).size(), 1u);
  EXPECT_EQ(g->CleaningTool[0].OwnedAmount, 0.25f);
}

TEST_F(PlayerTest, FirstFrameRunsTheStartStepsInOrder) {
  std::vector<std::string> steps;
  PlayerSeams::ShowSignUpPanel = [&] { steps.push_back("sign-up"); };
  // Recorded in tenths: there is no SoundsVolume key, so it defaults to 1 and gives 10, while the
  // saved music volume of 0.5 gives 5.
  PlayerSeams::SetChannelVolumes = [&](float s, float m) {
    steps.push_back("volumes " + std::to_string(int(s * 10)) + " " + std::to_string(int(m * 10)));
  };
  PlayerSeams::CheckForNextDay = [&](GameHandler&) { steps.push_back("day"); };
  PlayerSeams::CheckForNextWeek = [&](GameHandler&) { steps.push_back("week"); };
  PlayerSeams::SetAchievements = [&](GameHandler&) { steps.push_back("achievements"); };
  // Records what the rank step can see when it runs: 2 and 44 prove that the level and the id were
  // loaded before it.
  PlayerSeams::RequestRankRecord = [&](GameHandler& g) {
    steps.push_back("rank with level checker " + std::to_string(g.PlayerLevelChecker) + " and id " +
                    std::to_string(g.PlayerId));
  };
  // Without this marker the start would wipe the values planted below.
  Store.SetInt("ResetData5", 1);
  Store.SetFloat("MusicVolume", 0.5f);
  Store.SetInt("Id", 44);
  Store.SetInt("Level", 2);
  Store.SetFloat("WaterRemaining", 3.5f);
  Store.SetFloat("TotalScore", 61.25f);
  GameHandler* g = StartGame(SmallGame());
  EXPECT_TRUE(steps.empty());  // all of it waits for the first frame
  EXPECT_EQ(g->PlayerId, 0);
  Frames();
  EXPECT_EQ(steps, (std::vector<std::string>{"sign-up", "volumes 10 5", "day", "week", "achievements",
                                             "rank with level checker 2 and id 44"}));
  EXPECT_EQ(g->AvailableWaterCapacity, 3.5f);
  EXPECT_EQ(g->WaterCapacity, 10);  // missing key: the set-up value
  EXPECT_EQ(g->playerScore, 61.25f);
}

TEST_F(PlayerTest, ARegisteredPlayerSeesNoSignUpAndMissingSeamsSayTheyWereSkipped) {
  bool signUp = false;
  // This hook is set so that a call would be noticed. The others stay empty after SetUp, and a
  // step without its hook logs a line instead of stopping the start.
  PlayerSeams::ShowSignUpPanel = [&] { signUp = true; };
  Store.SetInt("ResetData5", 1);
  Store.SetInt("SignUp", 1);
  rw::LogCapture log;
  StartGame(SmallGame());
  Frames();
  EXPECT_FALSE(signUp);
  EXPECT_TRUE(log.Contains("player: the task book's day check skipped (not in this build yet)"));
  EXPECT_TRUE(log.Contains("player: the backend's rank record skipped (not in this build yet)"));
  EXPECT_TRUE(log.Contains("player: the channel volumes skipped (not in this build yet)"));
}

TEST_F(PlayerTest, SavingWritesTheKeyTableWithItsTypes) {
  GameHandler* g = StartGame(SmallGame());
  Frames();
  g->Rugs[1]->ScoreGot = 9;
  g->Rugs[1]->carpetCleaned = 1;
  g->HousesCleaned[1] = 1;
  g->AvailableWaterCapacity = 4.75f;
  Quit();
  struct Expected {
    const char* Key;
    size_t Type;  // 0 int, 1 float, 2 string
  };
  // Three tools, two rugs and two houses in the set-up give positions 0 to 2 and 0 to 1. A new
  // saved field or set-up entry needs its rows here.
  const Expected table[] = {
      {"ResetData5", 0},
      {"Jems", 0},
      {"LocalCoins", 0},
      {"Id", 0},
      {"WaterCapacity", 0},
      {"WaterRemaining", 1},
      {"TotalScore", 1},
      {"HousesCleaned0", 0},
      {"HousesCleaned1", 0},
      {"ToolsOwnedAmount0", 1},
      {"ToolsOwnedAmount1", 1},
      {"ToolsOwnedAmount2", 1},
      {"ToolUnlocked0", 0},
      {"ToolUnlocked1", 0},
      {"ToolUnlocked2", 0},
      {"RugsCleaned0", 0},
      {"RugsCleaned1", 0},
      {"RugsCleanScore0", 0},
      {"RugsCleanScore1", 0},
      {"carpetCompletelyCleaned0", 0},
      {"carpetCompletelyCleaned1", 0},
      {"Level", 0},
      {"XPPoints", 1},
  };
  // With each row found below, an equal count means that the store holds no key outside the table.
  EXPECT_EQ(Store.All().size(), std::size(table));
  for (auto& e : table) {
    ASSERT_TRUE(Store.HasKey(e.Key)) << e.Key;
    EXPECT_EQ(Store.All().at(e.Key).index(), e.Type) << e.Key;
    const SaveKeys::KeyInfo* info = SaveKeys::Lookup(e.Key);
    ASSERT_TRUE(info) << e.Key << " is not in the save table";
    EXPECT_EQ(static_cast<size_t>(info->Type), e.Type) << e.Key;
  }
  EXPECT_EQ(Store.GetInt("RugsCleanScore1"), 9);
  EXPECT_EQ(Store.GetInt("HousesCleaned1"), 1);
  EXPECT_EQ(Store.GetFloat("WaterRemaining"), 4.75f);
}

TEST_F(PlayerTest, FocusLossSavesAndRegainingFocusLoadsNothing) {
  GameHandler* g = StartGame(SmallGame());
  Frames();
  g->Gems = 20;
  World->SendApplicationFocus(true);
  EXPECT_FALSE(Store.HasKey("Jems"));
  World->SendApplicationFocus(false);
  EXPECT_EQ(Store.GetInt("Jems"), 20);
  // Changed behind the game's back: if regaining focus loaded anything, Gems would become 3.
  Store.SetInt("Jems", 3);
  World->SendApplicationFocus(true);
  EXPECT_EQ(g->Gems, 20);
}

TEST_F(PlayerTest, DataDeletionThenQuitLeavesTheStoreEmpty) {
  GameHandler* g = StartGame(SmallGame());
  Frames();
  // 200 points pay for levels 0 and 1 (90 + 100) and leave 10 at level 2, so the level has
  // something to save as well.
  LevelControll::instance->AddPowerPoints(200);
  g->Gems = 50;
  rw::Prefs::DeleteAll();
  // Must be set before the focus loss and the quit, since either would otherwise write the keys
  // back, the level's included.
  g->DontSavedata = true;
  World->SendApplicationFocus(false);
  Quit();
  // The message is evaluated on failure only, so Keys(Store)[0] is not reached when the store is
  // empty.
  EXPECT_TRUE(Store.All().empty()) << Keys(Store).size() << " keys left, the first " << Keys(Store)[0];
}

// Tool values are saved under the position in the list, not under ToolID, so a catalogue with
// existing saves can only grow at its end without mixing up stock.
TEST_F(PlayerTest, AToolAddedAtTheEndReadsItsSetUpValuesAndOneInsertedShiftsTheRest) {
  GameHandler* g = StartGame(SmallGame());
  g->CleaningTool[1].OwnedAmount = 55;
  g->CleaningTool[2].ToolUnlocked = 1;
  g->CleaningTool[2].OwnedAmount = 1;
  Quit();

  auto longer = SmallGame();
  longer.Tools.push_back(Tool(3, "Jet Spray", TType::JetSpray, BaseToolType::Water, 1, 2));
  g = StartGame(longer);
  ASSERT_EQ(g->CleaningTool.size(), 4u);
  EXPECT_EQ(g->CleaningTool[1].OwnedAmount, 55);
  EXPECT_EQ(g->CleaningTool[2].ToolUnlocked, 1);
  EXPECT_EQ(g->CleaningTool[3].OwnedAmount, 2);  // no keys yet: the set-up
  EXPECT_EQ(g->CleaningTool[3].ToolUnlocked, 1);
  World.reset();  // no save: the store still holds the three-tool catalogue

  auto inserted = SmallGame();
  // The newcomer at position 1 reads ToolsOwnedAmount1 = 55 despite its own set-up of 0. The soap
  // moves to position 2 and reads ToolUnlocked2, which was saved for the brush.
  inserted.Tools.insert(inserted.Tools.begin() + 1, Tool(9, "Jet Spray", TType::JetSpray, BaseToolType::Water, 0, 0));
  g = StartGame(inserted);
  EXPECT_EQ(g->CleaningTool[1].ToolName, "Jet Spray");
  EXPECT_EQ(g->CleaningTool[1].OwnedAmount, 55);  // the soap's stock moved to the newcomer
  EXPECT_EQ(g->CleaningTool[2].ToolUnlocked, 1);
  EXPECT_EQ(g->CleaningTool[3].ToolName, "Scrub Brush");
  EXPECT_EQ(g->CleaningTool[3].ToolUnlocked, 0);  // position 3 had no keys
}

TEST_F(PlayerTest, SpawnRugCopiesTheChosenTemplateIntoTheScene) {
  GameHandler* g = StartGame(SmallGame());
  Frames();
  World->LoadScene(1);
  Frames();
  g->CarpetToinst = 1;
  g->Rugs[1]->ScoreGot = 6;
  // The template stays inactive while the copy is active and belongs to scene 1, so unloading that
  // scene destroys the copy alone.
  g->SpawnRug(false);
  ASSERT_TRUE(g->CurrentRugs);
  CarpetToolLayerHandlers* copy = g->CurrentRugs.Get();
  EXPECT_NE(copy, g->Rugs[1].Get());
  EXPECT_STREQ(copy->TypeName(), "LocalPubScript");
  EXPECT_TRUE(copy->Object().ActiveInHierarchy());
  EXPECT_FALSE(g->Rugs[1]->Object().ActiveSelf());
  EXPECT_EQ(copy->Object().SceneIndex(), 1);
  EXPECT_EQ(copy->Object().GetComponent<CarpetHandler>()->CarpetName, "Pub");
  copy->ScoreGot = 10;  // the session works on the copy; the template keeps the results
  EXPECT_EQ(g->Rugs[1]->ScoreGot, 6);

  g->CarpetToinst = 0;
  g->SpawnRug(true);  // the tutorial rug whatever CarpetToinst says
  EXPECT_STREQ(g->CurrentRugs->TypeName(), "TutorialRugScript");

  // Leaving the cleaning scene takes the copies with it, never the templates.
  World->LoadScene(0);
  Frames();
  EXPECT_FALSE(g->CurrentRugs);
  EXPECT_TRUE(g->Rugs[1]);
  EXPECT_TRUE(g->TutorialRug);
}

TEST_F(PlayerTest, SpawnRugOutsideTheListMakesNothingAndSaysSo) {
  GameHandler* g = StartGame(SmallGame());
  rw::LogCapture log;
  // Two rugs make 0 and 1 the valid indexes, and 2 is the first one past the end. One log line per
  // call gives the count of 3.
  for (int bad : {-1, 2, 99}) {
    g->CarpetToinst = bad;
    g->SpawnRug(false);
    EXPECT_FALSE(g->CurrentRugs) << bad;
  }
  EXPECT_EQ(log.Count("is outside the rug list"), 3);
}

// UpdateCoinsAndJems needs no more of a label than a text member. The initial text reveals a label
// that was never written.
struct Label {
  std::string text = "unchanged";
};

TEST_F(PlayerTest, UpdateCoinsAndJemsWritesDecimalsAndSkipsMissingLabels) {
  GameHandler* g = StartGame(SmallGame());
  g->Coins = -25;
  g->Gems = 1200;
  Label coins, gems;
  g->UpdateCoinsAndJems(&coins, &gems);
  EXPECT_EQ(coins.text, "-25");
  EXPECT_EQ(gems.text, "1200");
  Label only;
  // A null pointer gives no label type to deduce, so the type is named explicitly.
  g->UpdateCoinsAndJems<Label>(nullptr, &only);
  EXPECT_EQ(only.text, "1200");
}

TEST_F(PlayerTest, CoinsLiveOnThisDeviceAcrossRestartsWithoutABackend) {
  GameHandler* g = StartGame(SmallGame());
  EXPECT_EQ(g->Coins, 100);
  g->Coins = 640;
  // -1 would mean that the hook never ran. It sees the live 640 during the quit, and the next
  // start reads that number from the store, not the set-up's 100.
  int uploaded = -1;
  PlayerSeams::UploadCoins = [&](GameHandler& h) { uploaded = h.Coins; };
  Quit();
  EXPECT_EQ(uploaded, 640);
  g = StartGame(SmallGame());
  EXPECT_EQ(g->Coins, 640);
}

TEST_F(PlayerTest, SavedNumbersThatAreNotFiniteAreRefused) {
  Store.SetInt("ResetData5", 1);
  Store.SetFloat("ToolsOwnedAmount1", INFINITY);
  Store.SetFloat("ToolsOwnedAmount0", 0.5f);
  Store.SetFloat("WaterRemaining", -INFINITY);
  Store.SetFloat("TotalScore", NAN);
  Store.SetFloat("XPPoints", INFINITY);
  rw::LogCapture log;
  GameHandler* g = StartGame(SmallGame());
  Frames();
  EXPECT_EQ(g->CleaningTool[1].OwnedAmount, 200);  // the set-up
  EXPECT_EQ(g->CleaningTool[0].OwnedAmount, 0.5f);
  EXPECT_EQ(g->AvailableWaterCapacity, 10);
  EXPECT_EQ(g->playerScore, 0);
  EXPECT_EQ(LevelControll::instance->Level, 0);
  EXPECT_EQ(LevelControll::instance->XPPoints, 0);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error,
                           "player: the saved ToolsOwnedAmount1 is inf, not a usable number; 200 is kept"));
  // One refusal for each non-finite value planted above: the soap amount, the water, the score and
  // the XP.
  EXPECT_EQ(log.Count("not a usable number"), 4);
}

TEST_F(PlayerTest, FindsToolsByIdAndExactName) {
  GameHandler* g = StartGame(SmallGame());
  ASSERT_TRUE(g->FindTool(2));
  EXPECT_EQ(g->FindTool(2)->ToolName, "Scrub Brush");
  EXPECT_EQ(g->FindTool(7), nullptr);
  // Case counts in names, and an unknown id or name gives null, so callers have to check the
  // result.
  EXPECT_EQ(g->FindToolByName("White Soap")->ToolID, 1);
  EXPECT_EQ(g->FindToolByName("white soap"), nullptr);
}

}  // namespace
