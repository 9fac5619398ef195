#pragma once
// The rule for registered names: 1 to 32 printable characters (Unicode code points) of valid
// UTF-8, taken exactly as sent — no trimming, no case folding — and not only spaces.
// Control characters and invisible direction or joiner marks are refused so that a name
// cannot break a log line or disguise itself as another player on the leaderboard.

#include <string>
#include <string_view>

namespace rws {

constexpr std::size_t MaxNameCharacters = 32;

// Empty when the name is acceptable, otherwise the "msg" to send back.
std::string CheckPlayerName(std::string_view name);
bool IsValidUtf8(std::string_view text);

}  // namespace rws
