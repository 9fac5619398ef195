#pragma once
// The board of the top players with the player's own rank, name and score, filled from the
// backend. Rows are made from a row template under `content` in the server's order; the
// first three places show a medal picture, the others their number. One board is filled
// once: `data` and `i` are never reset. It fetches when created if the player signed up;
// a first sign-up fills it through the sign-up reply.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/online/LeeaderBoardPlayerData.h"

#include "engine/ui/Text.h"

class Leaderboard : public rw::Component {
  RW_COMPONENT(Leaderboard)

  inline static rw::Handle<Leaderboard> instance;
  static constexpr const char* TemplateName = "LeaderBoard";

  rw::Handle<rw::SceneObject> content;
  std::string leaderboardContentPrefab = "LeaderBoardRow";  // template holding a LeaderBoardData
  std::vector<LeeaderBoardPlayerData> data;
  std::array<std::string, 3> RankImages;  // sprite names for places 1, 2 and 3
  rw::Handle<rw::Text> myUserNameText, myScoreText, myRankText;
  int i = 0;

  static Leaderboard* ShowUI();
  void Awake() override;
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(content);
    map.Remap(myUserNameText);
    map.Remap(myScoreText);
    map.Remap(myRankText);
  }

  void GetPlayerLeaderBoardData();
  void SpawnContent(const LeeaderBoardPlayerData& Data);
  void DestroyPanel();
  // How a score is written on the board ("1520", "12.5").
  static std::string ScoreText(float score);
};
