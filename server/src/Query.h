#pragma once
// The query string of a request target: RFC 3986 percent-decoding and the first value of
// each parameter, as the game's client writes them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rws {

using QueryParams = std::map<std::string, std::string>;

// "+" stays a plus sign, as the game's encoder writes a space as %20. nullopt on a bad escape.
std::optional<std::string> PercentDecode(std::string_view s);
// First value of each parameter; nullopt when the query is malformed.
std::optional<QueryParams> ParseQuery(std::string_view query);
// A whole number from 1; larger than `max` is served as `max`. nullopt for anything else.
std::optional<std::int64_t> ParseLimit(const std::string& text, std::int64_t max);

}  // namespace rws
