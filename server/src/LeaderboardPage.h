#pragma once
// The public leaderboard page served at "/": plain server-rendered HTML with inline CSS,
// no scripts, laid out for a phone first. Every name is HTML-escaped.

#include "server/src/PlayerStore.h"

#include <string>
#include <vector>

namespace rws {

std::string EscapeHtml(const std::string& text);
std::string RenderLeaderboardPage(const std::vector<LeaderRow>& rows, std::int64_t playerCount);

}  // namespace rws
