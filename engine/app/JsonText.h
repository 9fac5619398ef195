#pragma once
// JSON from outside the game (content files, scripts, a backend's replies, settings files)
// parsed with a bound on nesting, and JSON values quoted into error lines at a bounded
// length. Deeper nesting than any of our files uses is refused at parse time, so nothing
// later (printing, comparing, copying a value) can recurse deep enough to overflow the
// stack; and a refusal that quotes a 20 MB value quotes only its start.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace rw::JsonText {

// Far deeper than any content file, script value or reply, far shallower than the stack.
inline constexpr int MaxDepth = 64;
// How much of a value an error line shows.
inline constexpr size_t QuoteBytes = 200;

// The value, or nothing with `error` set (nlohmann's message, or the depth refusal).
std::optional<nlohmann::json> Parse(const std::string& text, std::string& error, bool comments = false);
// `value` printed compactly (invalid UTF-8 replaced), cut to about QuoteBytes.
std::string Quote(const nlohmann::json& value);
// A text cut to about QuoteBytes, with its length said when cut.
std::string Quote(const std::string& text);

}  // namespace rw::JsonText
