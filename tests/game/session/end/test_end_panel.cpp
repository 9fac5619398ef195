// The end panel: the wipe of the dirty picture, the video and collect buttons, the coin
// flight, and the results reaching the player state and the preference store.
#include "engine/app/DevCommands.h"
#include "engine/ui/Image.h"
#include "game/player/SaveKeys.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "tests/game/session/end/EndFixture.h"

using namespace endtest;
namespace Keys = SaveKeys;

namespace {
// Needs a started session, because the end and its picture are dereferenced directly. A value of 1
// shows the whole dirty picture, 0 none of it.
float Fill(SessionEnd* end) { return end->Picture->DirtydisplayImage->fillAmount; }
}  // namespace

TEST_F(EndTest, TheWipeWaitsThenPausesInTheMiddleForOneSecond) {
  StartSession(0);
  EndSession();  // 1.6 s: the panel is open, the wipe waits 1.5 s
  ASSERT_TRUE(End->Picture->EndGamePlanel->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(Fill(End), 1.0f);
  Seconds(1.3f);
  EXPECT_FLOAT_EQ(Fill(End), 1.0f) << "still waiting";
  // 0.35 a second: from 1 to the window [0.49, 0.50] takes about 1.43 s.
  Seconds(0.4f);
  EXPECT_LT(Fill(End), 1.0f);
  EXPECT_GT(Fill(End), 0.5f);
  Seconds(1.3f);
  EXPECT_TRUE(End->Picture->WipePaused);
  // The held value lies just below the window that starts the pause, so the resumed wipe cannot
  // enter that window a second time. From 0.48 it needs about 1.37 s more to reach 0.
  EXPECT_FLOAT_EQ(Fill(End), 0.48f) << "held during the pause";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Fill(End), 0.48f);
  Seconds(0.6f);
  EXPECT_LT(Fill(End), 0.48f) << "the pause lasts one second";
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(Fill(End), 0.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Fill(End), 0.0f) << "it stays empty";
}

TEST_F(EndTest, AFrameThatStepsOverThePauseWindowRunsStraightToEmpty) {
  // At 0.1 s a frame the fill falls 0.035 a frame: 0.51, then 0.475.
  StartSession(0);
  // EndSession would tick at 1/60 s, so the same wait is driven here in sixteen frames of 0.1 s.
  Session->TutorialEndButton();
  Seconds(SessionEnd::CameraSettleSeconds + 0.1f, 0.1f);
  ASSERT_TRUE(End->Picture->EndGamePlanel->ActiveInHierarchy());
  float lowest = 1;
  // The bound ends the loop if the wipe hangs: about 14 frames of waiting and 29 of falling (1 /
  // 0.035) fit inside 60.
  for (int k = 0; k < 60 && Fill(End) > 0; ++k) {
    Frames(1, 0.1f);
    EXPECT_FALSE(Fill(End) >= 0.49f && Fill(End) <= 0.5f) << Fill(End);
    EXPECT_LE(Fill(End), lowest) << "never held, never back up";
    lowest = Fill(End);
  }
  EXPECT_FALSE(End->Picture->WipePaused);
  EXPECT_FLOAT_EQ(Fill(End), 0.0f);
}

TEST_F(EndTest, WithoutARendererThePanelOpensWithoutPicturesAndSaysSo) {
  StartSession(0);
  // The capture has to exist before the session ends, because the picture attempt that logs the
  // warning runs inside EndSession.
  rw::LogCapture log;
  EndSession();
  EXPECT_TRUE(End->Picture->EndGamePlanel->ActiveInHierarchy());
  EXPECT_FALSE(End->Picture->HasAfterPicture());
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "no frame to capture"));
}

struct ButtonPath {
  const char* name;
  bool pressVideo;     // the video button first
  bool rewardArrives;  // the ad service calls back
  bool pressCollect;   // the collect button afterwards
  int paid;            // coins added to the 500
  int watchedToday;    // "DailyWatchVideo"
};

// Rug 0 with three of four kinds: 150 coins.
TEST_F(EndTest, TheVideoAndCollectButtonsPayOnceWithTheirMultiplier) {
  // Three of four kinds score 7.5 of 10, and 200 x 0.75 = 150. The third row gets 300 without the
  // ad service calling back, so the doubling and the watch count hang on the press of the video
  // button, not on the reward.
  const ButtonPath paths[] = {
      {"collect only", false, false, true, 150, 0},
      {"video watched to the end", true, true, false, 300, 1},
      {"video requested, then collect", true, false, true, 300, 1},
      {"collect, then the video's reward arrives", true, true, true, 300, 1},
  };
  // StartSession forgets the saved coins, so each path begins at 500, but it keeps the watch
  // counters. They go back to 0 at the end of the pass, or the next path would start with one
  // already counted.
  for (const ButtonPath& p : paths) {
    StartSession(0);
    std::function<void()> reward;
    // The test plays the ad service: it keeps the callback and decides itself whether and when to
    // fire it.
    SessionSeams::ShowRewardedVideo = [&](std::function<void()> onReward) { reward = std::move(onReward); };
    Used(Brush);
    Used(WaterPipe);
    Used(Wiper);
    EndSession();
    ASSERT_EQ(End->tempCOinsgained, 150) << p.name;
    // Through the session driver, as the tutorial presses them.
    if (p.pressVideo) {
      Session->RewardVideo();
      EXPECT_EQ(Session->rewardMultiplyer, 2) << p.name;
      ASSERT_TRUE(End->RewardButton()) << "the coins label sits on the video button";
      EXPECT_FALSE(End->RewardButton()->interactable) << p.name;
      EXPECT_TRUE(reward) << "the reward callback was handed to the ad service";
    }
    // Collect goes before the reward, so in the last row the callback arrives while a payment is
    // already under way; 300 instead of 600 shows that the second trigger adds nothing.
    if (p.pressCollect) Session->EndGame();
    if (p.rewardArrives && reward) reward();
    Seconds(2.5f);
    ASSERT_TRUE(GameHandler::instance) << p.name;
    EXPECT_EQ(World->ActiveSceneName(), "MainMenu") << p.name;
    EXPECT_EQ(GameHandler::instance->Coins, 500 + p.paid) << p.name;
    EXPECT_EQ(Keys::DailyWatchVideo.Read(), p.watchedToday) << p.name;
    EXPECT_EQ(Keys::WeeklyWatchVideo.Read(), p.watchedToday) << p.name;
    Keys::DailyWatchVideo.Write(0);
    Keys::WeeklyWatchVideo.Write(0);
  }
}

// With no ShowRewardedVideo set, the press still doubles the later collect: 500 + 2 x 150 = 800.
// The weekly count starts at its limit so that the press has to run into it.
TEST_F(EndTest, WithoutAnAdServiceTheVideoButtonStillDoublesTheCollect) {
  StartSession(0);
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  Keys::WeeklyWatchVideo.Write(10);
  rw::LogCapture log;
  End->RewardVideo();
  EXPECT_TRUE(log.Contains("no ad service in this build"));
  EXPECT_EQ(Keys::WeeklyWatchVideo.Read(), 10) << "held at 10";
  Seconds(3);
  EXPECT_EQ(World->ActiveSceneName(), "Cleaning") << "no reward callback: the panel waits for collect";
  CollectAndLeave();
  EXPECT_EQ(GameHandler::instance->Coins, 800);
}

TEST_F(EndTest, FiftyCoinsFlyAndTheBalanceCountsUp) {
  StartSession(0);
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  std::vector<int> uploads;
  // Hooked after EndSession, so the list holds what collecting uploads and nothing from the end
  // itself.
  PlayerSeams::UploadCoins = [&](GameHandler& p) { uploads.push_back(p.Coins); };
  rw::LogCapture log;
  End->EndGame();
  EXPECT_FALSE(End->CollectButton->interactable);
  // The label runs ahead of the balance: at 0.6 s it is somewhere between 500 and 650 while
  // Player->Coins is still 500, and by 1.3 s it shows the full sum.
  Seconds(0.6f);
  EXPECT_EQ(Player->Coins, 500) << "the coins are added when the last one has flown";
  const int shown = std::stoi(Shown(End->TotalCoins));
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, 650);
  Seconds(0.7f);
  EXPECT_EQ(Shown(End->TotalCoins), "650");
  Seconds(1.2f);
  EXPECT_EQ(log.Count("Coin instantiated: Coin"), SessionEnd::EndCoinsFlying);
  EXPECT_EQ(GameHandler::instance->Coins, 650);
  EXPECT_EQ(uploads, std::vector<int>{650}) << "the new balance goes to the backend once";
  EXPECT_EQ(World->ActiveSceneName(), "MainMenu");
}

TEST_F(EndTest, ANegativeRewardNeverTakesTheBalanceBelowZero) {
  StartSession(0);
  // A balance smaller than the loss is needed to see the clamp. Coins follow the unrounded score,
  // 200 x -0.5 / 10 = -10, and the reward stays negative until it is added: 5 - 10 = -5 becomes 0.
  Player->Coins = 5;
  ASSERT_TRUE(GamePlayCanvas::instance);
  GamePlayCanvas::instance->RemainingHints = 0;  // a deduction of 3
  Used(Brush);                                   // 2.5 - 3 = -0.5
  EndSession();
  EXPECT_EQ(Shown(End->marksObtained), "0");  // -0.5 to even
  EXPECT_EQ(End->tempCOinsgained, -10);
  EXPECT_EQ(End->Experience, 0);
  CollectAndLeave();
  EXPECT_EQ(GameHandler::instance->Coins, 0);
}

TEST_F(EndTest, ResultsReachThePlayerStateAndTheSavedKeysOnQuit) {
  StartSession(0);
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  Used(WhiteSoap);  // all four: 10, 200 coins, 40 experience
  EndSession();
  CollectAndLeave();
  ASSERT_EQ(World->ActiveSceneName(), "MainMenu");
  World->SendApplicationQuit();
  Store.Flush();
  // The default of -1 tells a key that was not written from a stored 0, which matters for rug 1
  // below.
  EXPECT_EQ(rw::Prefs::GetInt("LocalCoins", -1), 700);
  EXPECT_EQ(rw::Prefs::GetInt("RugsCleaned0", -1), 1);
  EXPECT_EQ(rw::Prefs::GetInt("RugsCleanScore0", -1), 10);
  EXPECT_EQ(rw::Prefs::GetInt("carpetCompletelyCleaned0", -1), 1);
  EXPECT_EQ(rw::Prefs::GetInt("RugsCleaned1", -1), 0);
  EXPECT_FLOAT_EQ(rw::Prefs::GetFloat("TotalScore", -1), 40.0f);
  EXPECT_FLOAT_EQ(rw::Prefs::GetFloat("XPPoints", -1), 40.0f);
  EXPECT_FLOAT_EQ(rw::Prefs::GetFloat("ToolsOwnedAmount1", -1), 20.0f) << "the soap used";
  EXPECT_EQ(rw::Prefs::GetInt("ToolUnlocked1", -1), 1);
  EXPECT_EQ(rw::Prefs::GetInt("DailyCustomerServer", -1), 1);
}

TEST_F(EndTest, ThePlayerStatesCoinFlightSendsTwentyCoins) {
  StartSession(0);
  rw::LogCapture log;
  SessionEnd& end = *End;
  // The panel is opened directly instead of by ending the session, so the player state's own
  // flight is the one that pays here.
  ASSERT_TRUE(end.OpenPanel());
  Player->CollectCoins(end.CoinsPos1.Get(), end.CoinsPos2.Get(), 75, end.MainCanvass.Get());
  // Both calls are given the 75, yet the balance rises by it once, to 575.
  Player->AddCoins(end.TotalCoins.Get(), Player->Coins, 75);
  Seconds(0.2f);
  EXPECT_EQ(Player->Coins, 500);
  Seconds(1.2f);
  EXPECT_EQ(log.Count("Coin instantiated: "), GameHandler::RewardCoinsFlying);
  EXPECT_EQ(Player->Coins, 575);
  EXPECT_EQ(Shown(end.TotalCoins), "575");
  EXPECT_EQ(World->ActiveSceneName(), "Cleaning") << "only the session end leaves the scene";
}

TEST_F(EndTest, AMissingCoinTemplateStillPaysAndSaysSoOnce) {
  StartSession(0);
  Session->CoinsSprite = "NoSuchCoin";
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  rw::LogCapture log;
  CollectAndLeave();
  EXPECT_EQ(GameHandler::instance->Coins, 650);
  EXPECT_EQ(log.Count("NoSuchCoin"), 1) << "one line, not one per coin";
  EXPECT_EQ(log.Count("Coin instantiated"), 0);
}

TEST_F(EndTest, TheHintDeductionCanBeSetFromAScript) {
  StartSession(0);
  // Set answers with an empty string on success and an error text otherwise. Two hints left mean a
  // deduction of 3 - 2 = 1; the refused "two" leaves that value in place, as the final 6.5 shows.
  EXPECT_EQ(rw::DevCommands::Set("/end/RemainingHints", 2), "");
  EXPECT_NE(rw::DevCommands::Set("/end/RemainingHints", "two"), "");
  EXPECT_NE(rw::DevCommands::Set("/end/Marks", 3), "") << "only the deduction is writable";
  Used(Brush);
  Used(WaterPipe);
  Used(Wiper);
  EndSession();
  EXPECT_FLOAT_EQ(End->FinalScore, 6.5f) << "7.5 less one hint";
  EXPECT_EQ(Shown(End->marksObtained), "6");
  EXPECT_EQ(End->tempCOinsgained, 130);
}
