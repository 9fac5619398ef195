#pragma once
// The rule for registered names: 1 to 32 printable characters (Unicode code points) of valid
// UTF-8 in NFC form, taken as sent otherwise — no trimming, no case folding — and not only
// blanks (spaces, fillers and other characters that show as nothing). Control characters and
// invisible direction or joiner marks are refused so that a name cannot break a log line, and
// a name whose confusable skeleton matches another player's is refused so that it cannot
// pass for them on the leaderboard.

#include <string>
#include <string_view>

namespace rws {

constexpr std::size_t MaxNameCharacters = 32;

// Empty when the name is acceptable, otherwise the "msg" to send back.
std::string CheckPlayerName(std::string_view name);
bool IsValidUtf8(std::string_view text);
// The form a name is stored and looked up in (NFC); invalid UTF-8 is returned unchanged.
std::string NormalisePlayerName(std::string_view name);
// What the name looks like, as ICU's confusable skeleton of its visible characters: two names
// with one skeleton pass for each other ("Ann" and Cyrillic "Аnn").
std::string NameSkeleton(std::string_view name);

}  // namespace rws
