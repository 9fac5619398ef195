/*
 * Opens the board and fills it from the backend client's replies. Awake records the instance and
 * starts the requests; the leaderboard reply then calls SpawnContent once per entry, and the rank
 * reply writes the player's own labels. The place comes from the counter `i`, not from the entry,
 * so entries must arrive in ranking order.
 */
#include "game/online/Leaderboard.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/NetworkAPImanager.h"
#include "game/player/SaveKeys.h"
#include "game/ui/PanelPattern.h"

Leaderboard* Leaderboard::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

void Leaderboard::Awake() {
  instance.Reset(this);
  if (SaveKeys::SignUp.Read() == 1) GetPlayerLeaderBoardData();
  if (myScoreText) myScoreText->text = ScoreText(SaveKeys::TotalScore.Read());
}

void Leaderboard::GetPlayerLeaderBoardData() {
  NetworkAPImanager* client = NetworkAPImanager::Instance.Get();
  if (!client) {
    rw::Log::Info("leaderboard: no backend client in this run; the board stays empty");
    return;
  }
  client->LeaderBoardDisplay();
  client->PlayerRankDisplay(myRankText, myUserNameText, false);
}

// With no precision given, to_chars writes the shortest digits that read back as the same float,
// and fixed form avoids exponents: 1e7 becomes "10000000".
std::string Leaderboard::ScoreText(float score) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, score, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

void Leaderboard::SpawnContent(const LeeaderBoardPlayerData& Data) {
  // The player's own entry also refreshes the labels outside the list, even if its row cannot be
  // made below.
  if (Data.userName == SaveKeys::Username.Read()) {
    if (myUserNameText) myUserNameText->text = Data.userName;
    if (myScoreText) myScoreText->text = ScoreText(Data.score);
  }
  rw::SceneObject* row = rw::World::Current().InstantiateTemplate(leaderboardContentPrefab, content.Get());
  LeaderBoardData* view = row ? row->GetComponent<LeaderBoardData>() : nullptr;
  if (!view) {
    rw::Log::Error("leaderboard: the row template \"{}\" is missing or has no row; the entry was not shown",
                   leaderboardContentPrefab);
    // Returning before `++i` means a failed row uses up no place; the next entry gets the same
    // number.
    if (row) rw::Destroy(row);
    return;
  }
  view->data = Data;
  rw::SceneObject* numberGroup = view->rank ? view->rank->Object().Parent() : nullptr;
  // Starts from the number layout, then the first three places swap it for a medal. With `i` at 2
  // the row shows RankImages[2]; with `i` at 3 it shows "4".
  if (view->RnakImage) view->RnakImage->Object().SetActive(false);
  if (numberGroup) numberGroup->SetActive(true);
  if (i >= 0 && i <= 2) {
    if (view->RnakImage) {
      view->RnakImage->Object().SetActive(true);
      view->RnakImage->SetSprite(RankImages[static_cast<size_t>(i)]);
    }
    if (numberGroup) numberGroup->SetActive(false);
  }
  if (view->rank) view->rank->text = std::to_string(i + 1);
  if (view->userNameText) view->userNameText->text = Data.userName;
  if (view->scoreText) view->scoreText->text = ScoreText(Data.score);
  ++i;
}

void Leaderboard::DestroyPanel() { PanelPattern::Close(*this); }
