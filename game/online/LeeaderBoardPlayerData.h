#pragma once
// One leaderboard entry as the backend sent it: a name and a score.

#include <string>

struct LeeaderBoardPlayerData {
  std::string userName;
  float score = 0;
};
