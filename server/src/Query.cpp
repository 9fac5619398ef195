/*
 * Splits a query at each "&" and at the first "=" of a part, and decodes the halves only
 * afterwards, so an encoded %26 or %3D stays part of the text. One bad escape rejects the whole
 * query. ParseLimit separately turns text into a bounded count.
 */
#include "server/src/Query.h"

#include <algorithm>
#include <charconv>

namespace rws {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be present: "%4" fails here, while "%41" gives 4 * 16 + 1 = 65, "A".
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::optional<QueryParams> ParseQuery(std::string_view query) {
  QueryParams out;
  while (!query.empty()) {
    auto amp = query.find('&');
    auto part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    auto eq = part.find('=');
    // Without "=", eq is npos, so the whole part becomes the key and the value is empty.
    auto key = PercentDecode(part.substr(0, eq));
    auto value = PercentDecode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    // try_emplace leaves an existing key alone, so "a=1&a=2" keeps 1.
    out.try_emplace(*key, *value);
  }
  return out;
}

std::optional<std::int64_t> ParseLimit(const std::string& text, std::int64_t max) {
  if (text.empty() || text.size() > 30) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // At most 12 digits reach from_chars, which always fit in 64 bits.
  if (text.size() > 12) return max;
  std::int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  if (v < 1) return std::nullopt;
  return std::min(v, max);
}

}  // namespace rws
