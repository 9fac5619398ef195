// What the end of a session writes: score, coins, experience, the rug's saved results and
// the task counters, through the real cleaning scene.
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/SaveKeys.h"
#include "game/session/end/EndGamePanel.h"
#include "game/ui/AvatarConsole.h"
#include "tests/game/session/end/EndFixture.h"

using namespace endtest;
namespace Keys = SaveKeys;

// Rug 0 needs Brush, WaterPipe, Wiper and WhiteSoap (4 kinds), pays 200 coins, 40 experience
// from a customer and 60 from a city job.
TEST_F(EndTest, ScoreCoinsAndExperienceOfThreeKindsOutOfFour) {
  StartSession(0);
  const float xpBefore = LevelControll::instance->XPPoints;
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  rw::LogCapture log;
  EndSession();
  // Three of four kinds give 7.5, and the results part ways from there: the label rounds to 8, the
  // coins use the raw score (200 x 7.5 / 10 = 150), and the experience drops the fraction (40 x 7
  // / 10 = 28).
  EXPECT_FLOAT_EQ(End->ClampedScore, 7.5f);
  EXPECT_EQ(Shown(End->marksObtained), "8");
  EXPECT_EQ(End->tempCOinsgained, 150);
  EXPECT_EQ(Shown(End->ExpGained), "28");
  EXPECT_FLOAT_EQ(Player->playerScore, 28.0f);
  EXPECT_FLOAT_EQ(LevelControll::instance->XPPoints, xpBefore + 28.0f);
  EXPECT_TRUE(log.Contains("Tool usage score: 7.5"));
  EXPECT_TRUE(log.Contains("Final clamped score: 7.5"));
  EXPECT_TRUE(log.Contains("score 28 stays on this device")) << "no backend: NewScore goes to the log";
  // The coins label counts up to the reward over 1.2 s.
  Seconds(1.3f);
  EXPECT_EQ(Shown(End->CoinsGained), "150");
  // The balance label still shows the old 500, because the reward is added when it is collected
  // and not when the session ends.
  EXPECT_EQ(Shown(End->TotalCoins), "500");
}

TEST_F(EndTest, TheEndCameraTakesOverAndTheToolInHandGoes) {
  StartSession(0);
  // A tool has to be in hand first, or its removal by the end could not be seen.
  ASSERT_TRUE(content::TakeToolIntoUse(2));
  ASSERT_TRUE(Session->CurrentTool);
  ASSERT_TRUE(EndGamePanel::instance) << "open from the first frame, through the panel pattern";
  EXPECT_FALSE(EndGamePanel::instance->Object().ActiveSelf()) << "and hidden until the end";
  // EndSession would also wait out the camera. The button alone, followed by one frame, leaves the
  // session between the camera switch and the opening of the panel, which is the state checked
  // here.
  Session->TutorialEndButton();
  Frames(1);
  ASSERT_TRUE(EndGamePanel::instance);
  EXPECT_EQ(EndGamePanel::instance->Object().Parent(), World->FindWithTag("MainCanvas"));
  EXPECT_EQ(EndGamePanel::instance->Object().Name(), "EndGamePlanel");
  EXPECT_FALSE(Session->CurrentTool);
  EXPECT_TRUE(End->GameEndCamera->ActiveSelf());
  ASSERT_TRUE(End->CarpetCleaningCamera);
  EXPECT_FALSE(End->CarpetCleaningCamera->ActiveSelf());
  EXPECT_FALSE(End->Picture->EndGamePlanel->ActiveSelf()) << "the panel waits for the camera";
  Seconds(SessionEnd::CameraSettleSeconds + 0.1f);
  EXPECT_TRUE(End->Picture->EndGamePlanel->ActiveInHierarchy());
  EXPECT_TRUE(End->Picture->CanvasMain->ActiveSelf());
}

// One rug and the outcome expected of it; the score is used / required x 10.
struct ScoreRow {
  int required, used;  // of a rug requiring only brushes
  const char* shown;
  bool assistant;
  const char* title;
};

// Scores reached with rugs of many required kinds: halves go to the even neighbour, the
// assistant speaks above 8 only.
TEST_F(EndTest, ShownScoresAndTheAssistant) {
  // 6.5 and 5.5 both show 6, the even neighbour. The rows 4 of 5 and 33 of 40 both show 8, but the
  // assistant speaks for the second alone, since it goes by the unrounded 8.25.
  const ScoreRow rows[] = {{20, 13, "6", false, "Nearly clean"}, {20, 11, "6", false, "Nearly clean"},
                           {5, 4, "8", false, "Rug cleaned!"},   {40, 33, "8", true, "Rug cleaned!"},
                           {4, 4, "10", true, "Spotless!"},      {4, 0, "0", false, "Still dirty"},
                           {20, 8, "4", false, "Still dirty"}};
  for (const ScoreRow& row : rows) {
    // The set-up data must change before StartSession, which builds the player state from it.
    // Saved rug scores are forgotten there too, so a high row does not hide the lower score of a
    // later one.
    Data->Rugs[1].ALLToolRequiredToCleanCarpet.assign(static_cast<size_t>(row.required), TType::Brush);
    StartSession(1);
    // Striking one brush at a time removes one of the equal entries, so 4 strikes on 5 leave one.
    // The use list stays empty, which shows that the score comes from the required list.
    for (int k = 0; k < row.used; ++k) Session->StrikeRequired(TType::Brush);
    EndSession();
    EXPECT_EQ(Shown(End->marksObtained), row.shown) << row.used << " of " << row.required;
    EXPECT_EQ(Shown(End->Title), row.title) << "the title goes by the score " << row.shown;
    // The job's gain is its own row; the video's button shows what the video adds to it.
    EXPECT_EQ(Shown(End->VideoReward), "+" + std::to_string(std::max(0, End->tempCOinsgained)));
    ASSERT_TRUE(End->VideoButton);
    EXPECT_NE(End->CoinsGained->Object().Parent(), &End->VideoButton->Object());
    EXPECT_EQ(End->RewardButton(), End->VideoButton.Get());
    EXPECT_EQ(SavedRug(1).ScoreGot, std::stoi(row.shown)) << "the saved score is the shown one";
    AvatarConsole* assistant = AvatarConsole::Instance.Get();
    ASSERT_TRUE(assistant);
    EXPECT_EQ(assistant->MsgShowing, row.assistant) << row.used << " of " << row.required;
    if (row.assistant) {
      EXPECT_EQ(assistant->j, 1);
      EXPECT_TRUE(assistant->MsgPopups[1]->ActiveInHierarchy());
      EXPECT_EQ(assistant->Object().Parent(), &EndGamePanel::instance->Object())
          << "the praise stands on the end panel, not under it";
      const rw::Transform& panel = EndGamePanel::instance->Object().GetTransform();
      EXPECT_EQ(panel.SiblingIndex(), panel.Parent()->ChildCount() - 1) << "the panel stays on top of the screen";
    }
  }
}

TEST_F(EndTest, SavedResultsOnlyGrow) {
  const std::pair<int, int> cases[] = {{9, 9}, {3, 8}, {8, 8}};  // saved before, saved after a score of 7.5
  for (auto [before, after] : cases) {
    StartSession(0);
    // Set after the start, because StartSession deletes the saved rug results. The session then
    // scores 7.5, saved as 8: it replaces the 3 and leaves the 9.
    SavedRug(0).ScoreGot = before;
    Used(Brush);
    Used(WaterPipe);
    Used(Wiper);
    EndSession();
    EXPECT_EQ(SavedRug(0).ScoreGot, after) << before;
    EXPECT_EQ(SavedRug(0).carpetCleaned, 1);
    EXPECT_EQ(SavedRug(0).carpetCompletelyCleaned, 1);
    EXPECT_EQ(SavedRug(1).carpetCleaned, 0) << "only the session's rug";
  }
}

TEST_F(EndTest, TheTutorialOnlyMarksTheRugCompletelyCleaned) {
  StartSession(1, /*city=*/true, /*tutorial=*/true);
  // A marker value: the one brush strike below earns the full 10, which would replace the 2 if the
  // tutorial saved its score. The city flag is set as well, so the untouched house shows that the
  // tutorial takes precedence.
  SavedRug(1).ScoreGot = 2;
  Session->StrikeRequired(TType::Brush);  // the tutorial rug needs one brush
  EndSession();
  EXPECT_EQ(SavedRug(1).carpetCleaned, 0);
  EXPECT_EQ(SavedRug(1).ScoreGot, 2);
  EXPECT_EQ(SavedRug(1).carpetCompletelyCleaned, 1);
  EXPECT_EQ(Player->HousesCleaned[1], 0) << "the tutorial house stays as it was";
}

TEST_F(EndTest, ACityJobMarksItsHouseAndCountsTheVisit) {
  StartSession(0, /*city=*/true);
  // Counters are written after StartSession, since the first start of a save format clears the
  // store. The weekly one begins at its limit, while the achievement count goes on from 4 to 5.
  Keys::WeeklyHouseVisit.Write(10);
  Keys::AchievementsHouseVisit.Write(4);
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  EXPECT_EQ(Player->HousesCleaned[0], 1);
  EXPECT_EQ(Player->HousesCleaned[1], 0);
  EXPECT_EQ(End->Experience, 42) << "60 x 7 / 10 from the city base";
  EXPECT_EQ(Keys::DailyHouseVisit.Read(), 1);
  EXPECT_EQ(Keys::WeeklyHouseVisit.Read(), 10) << "held at 10";
  EXPECT_EQ(Keys::AchievementsHouseVisit.Read(), 5);
  // A visit counts as a house or as a customer, not both.
  EXPECT_EQ(Keys::DailyCustomerServer.Read(), 0);
}

TEST_F(EndTest, ACustomerJobCountsUpToItsLimits) {
  struct Row {
    int daily, weekly, dailyAfter, weeklyAfter;
  };
  // The rows start from nothing, from one below both limits (3 a day, 30 a week) and from the
  // limits themselves. The achievement count has no such stop at these values and goes from 7 to
  // 8.
  const Row rows[] = {{0, 0, 1, 1}, {2, 29, 3, 30}, {3, 30, 3, 30}};
  for (const Row& r : rows) {
    StartSession(0);
    Keys::DailyCustomerServer.Write(r.daily);
    Keys::WeeklyCustomerServer.Write(r.weekly);
    Keys::AchievementsCustomerServer.Write(7);
    // No tool was used, so the job scores 0 and still counts as a customer served.
    EndSession();
    EXPECT_EQ(Keys::DailyCustomerServer.Read(), r.dailyAfter) << r.daily;
    EXPECT_EQ(Keys::WeeklyCustomerServer.Read(), r.weeklyAfter) << r.weekly;
    EXPECT_EQ(Keys::AchievementsCustomerServer.Read(), 8);
    EXPECT_EQ(Player->HousesCleaned[0], 0);
  }
}

TEST_F(EndTest, SoapIsUsedUpPerRecordedUseAndAnEmptyToolIsLocked) {
  struct Row {
    int soapUses;
    float stock;
    int unlocked;
  };
  // Each use takes the minimum amount of 10 from the stock of 30. The third use empties and locks
  // the soap; a fourth leaves it at 0, not at -10.
  const Row rows[] = {{1, 20, 1}, {2, 10, 1}, {3, 0, 0}, {4, 0, 0}};
  for (const Row& r : rows) {
    StartSession(0);
    for (int k = 0; k < r.soapUses; ++k) Used(WhiteSoap);  // stock 30, minimum 10
    // The brush has a stock of 1 and a minimum of 1, so a single deduction would empty and lock
    // it. That makes it the control for the soap.
    Used(Brush);
    EndSession();
    EXPECT_FLOAT_EQ(Record(WhiteSoap).OwnedAmount, r.stock) << r.soapUses << " uses";
    EXPECT_EQ(Record(WhiteSoap).ToolUnlocked, r.unlocked) << r.soapUses << " uses";
    EXPECT_FLOAT_EQ(Record(Brush).OwnedAmount, 1) << "only soap is used up by the end";
    EXPECT_EQ(Record(Brush).ToolUnlocked, 1);
  }
}

TEST_F(EndTest, AToolWhoseStockRanOutDuringTheSessionIsLockedWhateverItsFamily) {
  Data->Tools[WaterPipe].OwnedAmount = 0;  // not soap: the end does not take from it
  StartSession(0);
  // Emptied after the start, on the live record, while the water pipe above is already empty in
  // the set-up data. Both end up locked, and the wiper with its stock of 1 stays unlocked.
  Record(MudSpray).OwnedAmount = 0;  // its last bottle went during the session
  Used(MudSpray);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  EXPECT_EQ(Record(MudSpray).ToolUnlocked, 0);
  EXPECT_EQ(Record(WaterPipe).ToolUnlocked, 0);
  EXPECT_EQ(Record(Wiper).ToolUnlocked, 1);
}

TEST_F(EndTest, ToolTasksCountOncePerRecordedUse) {
  // Task list: Brush, WaterPipe, Wiper. Today's kind is the wiper, this week's the brush.
  StartSession(0);
  // The stored numbers are positions in the task list: 2 is the wiper, 0 the brush. The weekly
  // total rises by the four recorded uses, 3 + 4 = 7, although the brush accounts for two of them;
  // the daily total rises by one for the single wiper.
  Keys::DailyToolUse.Write(2);
  Keys::WeeklyToolUse.Write(0);
  Keys::WeeklyToolUseComplete.Write(3);
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  Used(Brush);
  EndSession();
  EXPECT_EQ(Keys::DailyToolUseComplete.Read(), 1);
  EXPECT_EQ(Keys::WeeklyToolUseComplete.Read(), 7) << "one per entry of the use list";

  // These can be written before the next start because StartSession keeps task counters. Position
  // 1 is the water pipe, so five brush uses leave the daily total at 0, and the weekly 8 + 5 = 13
  // is cut to 10.
  Keys::DailyToolUseComplete.Write(0);
  Keys::WeeklyToolUseComplete.Write(8);
  Keys::DailyToolUse.Write(1);
  StartSession(0);
  for (int k = 0; k < 5; ++k) Used(Brush);
  EndSession();
  EXPECT_EQ(Keys::DailyToolUseComplete.Read(), 0) << "the water pipe was not used";
  EXPECT_EQ(Keys::WeeklyToolUseComplete.Read(), 10) << "held at 10";

  Keys::DailyToolUse.Write(99);  // a stored position outside the list counts nothing
  StartSession(0);
  Used(Brush);
  EndSession();
  EXPECT_EQ(Keys::DailyToolUseComplete.Read(), 0);
}

TEST_F(EndTest, TheEndRunsOncePerSession) {
  StartSession(0);
  Used(Brush);
  // The end is asked for three times: through the seam, through the button in EndSession and
  // through the seam again. A second run would add the experience to playerScore twice and count a
  // second customer.
  SessionSeams::EndGameSequence();
  EndSession();
  SessionSeams::EndGameSequence();
  Seconds(2);
  EXPECT_FLOAT_EQ(Player->playerScore, static_cast<float>(End->Experience));
  EXPECT_EQ(Keys::AchievementsCustomerServer.Read(), 1);
}

TEST_F(EndTest, ARugWithoutRequiredKindsScoresZeroWithAWarning) {
  // The score is a share of the required kinds, so an empty list leaves nothing to divide by; the
  // end warns and goes on with 0.
  Data->Rugs[1].ALLToolRequiredToCleanCarpet.clear();
  StartSession(1);
  rw::LogCapture log;
  EndSession();
  EXPECT_EQ(Shown(End->marksObtained), "0");
  EXPECT_EQ(End->tempCOinsgained, 0);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "Required tools count must be greater than 0."));
}

TEST_F(EndTest, EndingWithoutAFinishingSqueegeeWarnsOnceThenEnds) {
  std::vector<int> popups;
  StartSession(0);
  SessionSeams::ShowPopup = [&](int kind) { popups.push_back(kind); };
  // The order matters: the wiper was used, but the check looks at the last use, so the brush after
  // it brings the warning.
  Used(Wiper);
  Used(Brush);  // the brush came last
  Session->EndButton();
  EXPECT_EQ(popups, std::vector<int>{8}) << "the confirmation first";
  // The first confirmation shows popup 7 and does not start the end. The second goes through
  // without another popup, so the player can finish without the wiper.
  Session->EndGameFunc();
  Frames(1);
  EXPECT_EQ(popups, (std::vector<int>{8, 7}));
  EXPECT_FALSE(End->Started);
  Session->EndGameFunc();
  EXPECT_TRUE(End->Started);
  // Once it has started, no tool can be taken any more.
  EXPECT_FALSE(content::TakeToolIntoUse(3));
  EXPECT_FALSE(Session->CurrentTool);
}

TEST_F(EndTest, TheEndMusicIsTrackTwoOfTheMusicChannel) {
  std::vector<int> tracks;
  StartSession(0);
  // Hooked after the session has started, so the list holds the tracks requested by the end alone.
  SessionSeams::PlayBackgroundMusic = [&](int t) { tracks.push_back(t); };
  EndSession();
  EXPECT_EQ(tracks, std::vector<int>{2});
  End->EndGame();
  EXPECT_TRUE(End->CoinSound->IsPlaying()) << "the jingle of the collected coins";
}

TEST_F(EndTest, StartUpPointsTheEndSeamHereAndRegistersThePanelAndTheCoin) {
  // A bare world without StartSession: no cleaning scene is loaded, so no session end exists when
  // the seam is called below.
  World = std::make_unique<rw::World>();
  // SetUp cleared the seams, so this confirms that RegisterScenes is what fills the end seam.
  ASSERT_FALSE(SessionSeams::EndGameSequence);
  content::RegisterScenes(*World);
  EXPECT_TRUE(SessionSeams::EndGameSequence);
  EXPECT_TRUE(World->HasTemplate(EndGamePanel::TemplateName));
  EXPECT_TRUE(World->HasTemplate("Coin")) << "the player state's reward coins fly in the shop too";
  rw::LogCapture log;
  SessionSeams::EndGameSequence();  // no cleaning scene: said, not crashed
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "no session end"));
}
