/*
 * Runs the end of a session, from the request to the return to the main menu. Start binds the
 * panel's parts; BeginEnd starts EndGameSequence, which switches the cameras, starts the picture
 * and calls ApplyResults to work out and save score, experience and tool use. The coins wait in
 * tempCOinsgained until EndGame, reached by collecting or by an earned video reward;
 * CollectCoinsGameEnd then adds them when the flight ends, saves and loads the menu. Started,
 * VideoRequested and Collected are set once and not cleared here, so repeated requests change
 * nothing.
 */
#include "game/session/end/SessionEnd.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerSeams.h"
#include "game/player/SaveKeys.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/end/CoinFlight.h"
#include "game/session/end/EndGamePanel.h"
#include "game/session/end/EndPicture.h"
#include "game/session/end/SessionEndDebug.h"
#include "game/session/end/SessionScore.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/tools/ATool.h"
#include "game/ui/AvatarConsole.h"

namespace Keys = SaveKeys;
using rw::Log::Info;

namespace {
void SetShown(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetLabel(const rw::Handle<rw::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
// Finds the list entry that keeps the rug's results between sessions, as opposed to CurrentRugs,
// which ApplyResults reads for the session's own rug. Null, with an error logged, when the
// position is out of range or the entry is empty; the caller then skips the marks and goes on.
CarpetToolLayerHandlers* SavedRug(GameHandler& player) {
  const int32_t j = player.CarpetToinst;
  if (j < 0 || static_cast<size_t>(j) >= player.Rugs.size() || !player.Rugs[static_cast<size_t>(j)]) {
    rw::Log::Error("session: rug position {} is not in the rug list; its saved results stay as they were", j);
    return nullptr;
  }
  return player.Rugs[static_cast<size_t>(j)].Get();
}
// The kind at a stored task position, if the position is inside the task list.
const TType* TaskKind(const GameHandler& player, const SaveKeys::IntKey& key) {
  // A position outside the list gives null, which `used` in UseUpTools takes as "not used", so no
  // task is credited.
  const int32_t k = key.Read();
  if (k < 0 || static_cast<size_t>(k) >= player.TasksToolsList.size()) return nullptr;
  return &player.TasksToolsList[static_cast<size_t>(k)];
}
}  // namespace

void SessionEnd::Awake() {
  instance.Reset(this);
  SessionEndDebug::Register();
}

// Opens the panel, hidden, ahead of time, so that the picture and the session screen have their
// handles long before the end. EndGameSequence calls OpenPanel again, which binds the same set of
// parts anew.
void SessionEnd::Start() { OpenPanel(); }

void SessionEnd::OnDestroy() {
  // Clears the shared handle if it still names this object; one that has since taken its place
  // stays registered.
  if (instance.Get() == this) instance.Reset();
}

void SessionEnd::RemapReferences(const rw::CloneMap& map) {
  map.Remap(marksObtained);
  map.Remap(CoinsGained);
  map.Remap(ExpGained);
  map.Remap(TotalCoins);
  map.Remap(Title);
  map.Remap(VideoReward);
  map.Remap(VideoButton);
  map.Remap(CollectButton);
  for (auto* h : {&MainCanvass, &CoinsPos1, &CoinsPos2, &GameEndCamera, &CarpetCleaningCamera}) map.Remap(*h);
  map.Remap(Picture);
  map.Remap(CoinSound);
}

void SessionEnd::BeginEnd() {
  if (Started) {
    Info("session: the end sequence is already running; the second request is ignored");
    return;
  }
  Started = true;
  StartRoutine(EndGameSequence());
}

// Shows the panel, hides its root at once and hands its parts to this component, the picture and
// the session screen. Picture and screen are optional and skipped when absent. On failure the old
// handles stay, and since labels and buttons are checked before use, the results are still worked
// out and saved.
bool SessionEnd::OpenPanel() {
  EndGamePanel* panel = EndGamePanel::ShowUI();
  if (!panel) {
    rw::Log::Error("session: the end panel could not open; the results are kept without it");
    return false;
  }
  rw::SceneObject& root = panel->Object();
  root.SetActive(false);  // shown with the picture
  marksObtained = panel->marksObtained;
  CoinsGained = panel->CoinsGained;
  ExpGained = panel->ExpGained;
  TotalCoins = panel->TotalCoins;
  Title = panel->Title;
  VideoReward = panel->VideoReward;
  VideoButton = panel->VideoButton;
  CollectButton = panel->CollectButton;
  CoinsPos1 = panel->CoinsPos1;
  CoinsPos2 = panel->CoinsPos2;
  MainCanvass.Reset(&root);  // the coins fly over the panel
  if (EndPicture* p = Picture.Get()) {
    p->displayImage = panel->displayImage;
    p->DirtydisplayImage = panel->DirtydisplayImage;
    p->EndGamePlanel.Reset(&root);
    // A canvas set beforehand is kept; otherwise the panel's parent is the one hidden during the
    // capture. EndPicture shows it again afterwards, which the panel needs to be visible beneath
    // it.
    if (!p->CanvasMain) p->CanvasMain.Reset(root.Parent());
  }
  if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) {
    screen->GameEndCamera = GameEndCamera;
    screen->displayImage = panel->displayImage;
    screen->DirtydisplayImage = panel->DirtydisplayImage;
    screen->EndGamePlanel.Reset(&root);
    screen->CoinsGained = CoinsGained;
    screen->ExpGained = ExpGained;
    screen->TotalCoins = TotalCoins;
    screen->marksObtained = marksObtained;
    screen->CoinsPos1 = CoinsPos1;
    screen->CoinsPos2 = CoinsPos2;
    screen->MainCanvass = MainCanvass;
  }
  return true;
}

rw::Routine SessionEnd::EndGameSequence() {
  if (AvatarConsole::Instance) AvatarConsole::Instance->StopSuggesting();
  OpenPanel();
  // The tool in hand goes before the camera wait, or it would stand in the after picture.
  if (GameManager* session = GameManager::instance.Get())
    if (session->CurrentTool) rw::Destroy(&session->CurrentTool->Object());
  SetShown(CarpetCleaningCamera, false);
  SetShown(GameEndCamera, true);
  co_await rw::WaitSeconds(CameraSettleSeconds);
  // Started on the picture component and not awaited: the results below are applied without
  // waiting for the capture or the wipe.
  if (Picture)
    Picture->StartRoutine(Picture->CaptureAndDisplayScreenshot());
  else
    rw::Log::Warning("session: the end has no picture component; the end panel cannot open");
  SessionSeams::PlayBackgroundMusic(2);
  ApplyResults();
}

// Turns the session into score, coins and experience, fills the labels and saves. It adds to
// experience, player score and task counters, so it must run once per session; the Started check
// in BeginEnd sees to that. Without player, session or rug it changes nothing.
void SessionEnd::ApplyResults() {
  GameHandler* player = GameHandler::instance.Get();
  GameManager* session = GameManager::instance.Get();
  CarpetToolLayerHandlers* rug = player ? player->CurrentRugs.Get() : nullptr;
  if (!player || !session || !rug) {
    rw::Log::Error("session: the end needs the player state, the session driver and the session's rug; no results");
    return;
  }
  ClampedScore = SessionScore::CalculateScore(static_cast<int>(rug->ALLToolRequiredToCleanCarpet.size()),
                                              static_cast<int>(session->CarpetToolsRequirement.size()), 0.0f);
  // Three hints are free of charge while unused; each one spent costs a point. A score of 9 with 1
  // hint left becomes 9 - (3 - 1) = 7. The result can fall below 0: a score of 1 with no hints
  // left gives -2.
  FinalScore = ClampedScore - static_cast<float>(3 - RemainingHints());
  Marks = SessionScore::RoundHalfEven(FinalScore);
  SetLabel(marksObtained, std::to_string(Marks));
  SetLabel(Title, TitleFor(Marks));
  // The rug's full pay scaled by the score out of 10: a score of 7 on a rug worth 200 gives 140
  // coins, and -2 gives -40.
  const int32_t coins = SessionScore::RoundHalfEven(FinalScore / 10.0f * static_cast<float>(rug->coins));
  StartRoutine(CoinFlight::Count(CoinsGained, 0, coins));
  // The video doubles the job's gain: it adds the gain once more (nothing for a job whose
  // hints cost more than it paid).
  SetLabel(VideoReward, "+" + std::to_string(std::max(0, coins)));
  // Besides giving the number, this call marks the house and moves the task counters, so it can't
  // be repeated just to read the value.
  Experience = GainedAfterCleaning(FinalScore);
  SetLabel(ExpGained, std::to_string(Experience));
  if (LevelControll::instance)
    LevelControll::instance->AddPowerPoints(static_cast<float>(Experience));
  else
    rw::Log::Warning("session: no level state; {} experience were not added", Experience);
  // Kept for CollectCoinsGameEnd, which applies the multiplier. The balance itself is untouched
  // here, so the label below shows it without this job's gain.
  tempCOinsgained = coins;
  if (GamePlayCanvas::instance) GamePlayCanvas::instance->tempCOinsgained = coins;
  SetLabel(TotalCoins, std::to_string(player->Coins));

  if (CarpetToolLayerHandlers* saved = SavedRug(*player)) {
    // The tutorial rug is not a job of the list: only the "completely cleaned" mark is set.
    if (!player->Tutorial) {
      saved->carpetCleaned = 1;
      // The best result stays: a rug that once got 9 keeps 9 after a later 5.
      saved->ScoreGot = std::max(saved->ScoreGot, Marks);
    }
    saved->carpetCompletelyCleaned = 1;
  }
  // Tests the score after the hint cost and before rounding; exactly 8 gets no praise.
  if (FinalScore > 8.0f) {
    if (AvatarConsole::Instance)
      AvatarConsole::Instance->ShowMsg(1);
    else
      Info("session: a high score, and no assistant in this scene to praise it");
  }

  // Added before the upload, so the player state handed over already includes this job.
  player->playerScore += static_cast<float>(Experience);
  if (PlayerSeams::UploadScore)
    PlayerSeams::UploadScore(*player);
  else
    Info("player: no backend in this build; the score {} stays on this device", player->playerScore);
  UseUpTools();
  // The job's result (the rug's marks, experience, score, task counters, soap used up) is on
  // disk before the panel shows it.
  player->SaveProgressNow();
}

// Picks the base experience by job type, scales it by the score through SessionScore, and records
// the job in the daily, weekly and achievement counters. Those counters move whatever the score
// was, and in the tutorial too; the tutorial only skips marking the house. Without player or
// surface it returns 0 and records nothing.
int32_t SessionEnd::GainedAfterCleaning(float clampedScore) {
  GameHandler* player = GameHandler::instance.Get();
  CarpetHandler* surface = CarpetHandler::instance.Get();
  if (!player || !surface) {
    rw::Log::Error("session: no player state or rug surface; the job earns no experience");
    return 0;
  }
  int32_t base = 0;
  if (player->CitySelected) {
    base = surface->ExpGainedFromCity;
    if (!player->Tutorial) {
      // CarpetToinst serves here as the position in the house list; SavedRug reads the same field
      // as a position in the rug list.
      const int32_t j = player->CarpetToinst;
      if (j >= 0 && static_cast<size_t>(j) < player->HousesCleaned.size())
        player->HousesCleaned[static_cast<size_t>(j)] = 1;
      else
        rw::Log::Error("session: house {} is not in the house list; it is not marked cleaned", j);
    }
    if (Keys::DailyHouseVisit.Read() != 1) Keys::DailyHouseVisit.Write(1);
    if (Keys::WeeklyHouseVisit.Read() != 10) Keys::WeeklyHouseVisit.Write(Keys::WeeklyHouseVisit.Read() + 1);
    Keys::AchievementsHouseVisit.Write(Keys::AchievementsHouseVisit.Read() + 1);
  } else {
    base = surface->ExpGainedFromCustomers;
    // The daily count stops at 3 (a stored 2 still becomes 3) and the weekly one at 30, while the
    // achievement count has no limit.
    if (Keys::DailyCustomerServer.Read() <= 2) Keys::DailyCustomerServer.Write(Keys::DailyCustomerServer.Read() + 1);
    if (Keys::WeeklyCustomerServer.Read() < 30) Keys::WeeklyCustomerServer.Write(Keys::WeeklyCustomerServer.Read() + 1);
    Keys::AchievementsCustomerServer.Write(Keys::AchievementsCustomerServer.Read() + 1);
  }
  return SessionScore::ExperienceFor(base, clampedScore);
}

// Takes the soap used in this session out of stock and locks tools that have run out. It works
// from two lists of the rug surface: the kinds decide whether a daily or weekly task was met, the
// records carry the stock. ApplyResults calls it before saving, so the new stock reaches the disk
// with the score.
void SessionEnd::UseUpTools() {
  GameHandler* player = GameHandler::instance.Get();
  CarpetHandler* surface = CarpetHandler::instance.Get();
  if (!player || !surface) return;
  const std::vector<TType>& usedKinds = surface->TotalToolUsedInSession;
  auto used = [&](const TType* kind) {
    return kind && std::find(usedKinds.begin(), usedKinds.end(), *kind) != usedKinds.end();
  };
  const bool dailyKindUsed = used(TaskKind(*player, Keys::DailyToolUse));
  const bool weeklyKindUsed = used(TaskKind(*player, Keys::WeeklyToolUse));
  for (ToolClen* record : surface->ToolUsedInSession) {
    if (!record) continue;
    // Soap alone is consumed: 5 owned with 2 required leaves 3, while 1 owned with 2 required
    // stops at 0 and is locked below. Other tools keep their amount.
    if (record->_baseToolType == BaseToolType::Soap)
      // A stock below nothing would swallow part of the next refill.
      record->OwnedAmount = std::max(0.0f, record->OwnedAmount - record->MinRequiredAmount);
    if (record->OwnedAmount <= 0) {
      if (record->ToolUnlocked != 0)
        Info("session: {} is used up and locked until it is bought again", record->ToolName);
      record->ToolUnlocked = 0;
    }
    if (dailyKindUsed && Keys::DailyToolUseComplete.Read() != 1) Keys::DailyToolUseComplete.Write(1);
    if (weeklyKindUsed && Keys::WeeklyToolUseComplete.Read() != 10)
      Keys::WeeklyToolUseComplete.Write(Keys::WeeklyToolUseComplete.Read() + 1);
  }
}

// Without a session screen the answer is 3, which makes the hint cost in ApplyResults 3 - 3 = 0.
int32_t SessionEnd::RemainingHints() { return GamePlayCanvas::instance ? GamePlayCanvas::instance->RemainingHints : 3; }

// Goes from the highest limit down, so the first match wins: 9 gives "Rug cleaned!". Negative
// marks fall through to the last title.
const char* SessionEnd::TitleFor(int32_t marks) {
  if (marks >= 10) return "Spotless!";
  if (marks >= 8) return "Rug cleaned!";
  if (marks >= 5) return "Nearly clean";
  return "Still dirty";
}

// Falls back to a button on the parent of the gain label when no video button is bound; null when
// neither exists, which callers check.
rw::Button* SessionEnd::RewardButton() const {
  if (VideoButton) return VideoButton.Get();
  if (!CoinsGained) return nullptr;
  rw::SceneObject* parent = CoinsGained->Object().Parent();
  return parent ? parent->GetComponent<rw::Button>() : nullptr;
}

// Raises the multiplier when the video is asked for, not when it ends. With a multiplier of 1 and
// a gain of 140, the payout becomes 2 x 140 = 280. The payout itself starts in EndGame, from the
// reward callback or from collecting.
void SessionEnd::RewardVideo() {
  if (Collected) {
    Info("session: the coins are already collected; the video is not offered any more");
    return;
  }
  // The button stops reacting after its press; a second request by any other way (the
  // tutorial's objective) must not raise the multiplier again.
  if (VideoRequested) {
    Info("session: the video was already asked for; the multiplier stays x{}",
         GameManager::instance ? GameManager::instance->rewardMultiplyer : 1);
    return;
  }
  VideoRequested = true;
  GameManager* session = GameManager::instance.Get();
  if (session) session->rewardMultiplyer += 1;
  if (rw::Button* b = RewardButton()) b->interactable = false;
  if (SessionSeams::ShowRewardedVideo) {
    // The callback can come after the scene was left, so it holds a handle, which is then empty,
    // instead of a bare pointer to this object.
    rw::Handle<SessionEnd> self(this);
    SessionSeams::ShowRewardedVideo([self] {
      if (self) self->EndGame();
    });
  } else {
    Info("ads: no ad service in this build; the rewarded video was not shown, the collect button pays x{}",
         session ? session->rewardMultiplyer : 1);
  }
  Keys::DailyWatchVideo.Write(1);
  if (Keys::WeeklyWatchVideo.Read() != 10) Keys::WeeklyWatchVideo.Write(Keys::WeeklyWatchVideo.Read() + 1);
}

// Starts the payout once. Collected is set before anything else, so a video reward arriving after
// a collect, or the reverse, can't pay twice. The multiplier is read here and passed by value;
// later changes to it don't alter the payout.
void SessionEnd::EndGame() {
  if (Collected) {
    Info("session: the coins are already being collected; a second collect is ignored");
    return;
  }
  Collected = true;
  if (rw::Button* b = RewardButton()) b->interactable = false;
  if (CollectButton) CollectButton->interactable = false;
  if (CoinSound) CoinSound->Play();
  GameManager* session = GameManager::instance.Get();
  StartRoutine(CollectCoinsGameEnd(session ? session->rewardMultiplyer : 1));
}

// Starts the coin flight and the counting label side by side for `a` times the held gain. The
// label only shows the sum; the balance changes in OnArrived.
rw::Routine SessionEnd::CollectCoinsGameEnd(int32_t a) {
  GameHandler* player = GameHandler::instance.Get();
  GameManager* session = GameManager::instance.Get();
  const int32_t amount = a * tempCOinsgained;
  CoinFlight::Flight flight;
  flight.Template = session ? session->CoinsSprite : std::string();
  flight.Coins = EndCoinsFlying;
  flight.From = CoinsPos1;
  flight.To = CoinsPos2;
  flight.Canvas = MainCanvass;
  // Runs after the flight, so it looks the player up again rather than keeping the pointer from
  // above. With a balance of 30, an amount of -40 leaves 0.
  flight.OnArrived = [amount] {
    GameHandler* p = GameHandler::instance.Get();
    if (!p) {
      rw::Log::Error("session: no player state; {} coins were lost", amount);
    } else {
      // A negative reward (hints beyond the free ones) never takes the balance below 0.
      p->Coins = amount < 0 ? std::max(0, p->Coins + amount) : p->Coins + amount;
      p->UpdatePlayerCoins();
      p->SaveProgressNow();
    }
    // Comes last because it leaves the session: the new balance must be saved by then. It also
    // runs when the player state is gone, so the player isn't left on the end panel.
    rw::World::Current().LoadScene("MainMenu");
  };
  StartRoutine(CoinFlight::Fly(std::move(flight)));
  // Reads the balance before OnArrived has added to it, so the label counts from the old sum to
  // the new: 500 to 780 for an amount of 280.
  StartRoutine(CoinFlight::Count(TotalCoins, player ? player->Coins : 0, amount));
  co_await rw::WaitSeconds(1.5f);
}
