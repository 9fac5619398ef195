#include "server/src/PlayerName.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rws {
namespace {

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing past U+10FFFF).
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int len = 0;
    char32_t cp = 0;
    if (b < 0x80) { cp = b; len = 1; }
    else if (b >= 0xC2 && b <= 0xDF) { cp = b & 0x1F; len = 2; }
    else if (b >= 0xE0 && b <= 0xEF) { cp = b & 0x0F; len = 3; }
    else if (b >= 0xF0 && b <= 0xF4) { cp = b & 0x07; len = 4; }
    else return std::nullopt;
    if (i + len > text.size()) return std::nullopt;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return std::nullopt;
    if (cp >= 0xD800 && cp <= 0xDFFF) return std::nullopt;
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool IsPrintable(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;      // C0, DEL, C1 controls
  if (cp == 0x00AD || cp == 0x061C || cp == 0x180E) return false;   // soft hyphen and other invisibles
  if ((cp >= 0x200B && cp <= 0x200C) || (cp >= 0x200E && cp <= 0x200F)) return false;
  if (cp >= 0x2028 && cp <= 0x202E) return false;                  // separators, bidi embeddings
  if (cp >= 0x2060 && cp <= 0x206F) return false;                  // word joiner, bidi isolates
  if (cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB)) return false;
  if ((cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF)) return false;  // noncharacters
  if (cp >= 0xE0000 && cp <= 0xE007F) return false;                 // tag characters
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return Decode(text).has_value(); }

std::string CheckPlayerName(std::string_view name) {
  auto cps = Decode(name);
  if (!cps) return "Name must be valid UTF-8 text.";
  if (cps->empty() || cps->size() > MaxNameCharacters) return "Name must be 1 to 32 characters long.";
  bool onlySpaces = true;
  for (char32_t cp : *cps) {
    if (!IsPrintable(cp)) return "Name may only contain printable characters.";
    if (cp != U' ' && cp != 0x3000 && cp != 0xA0) onlySpaces = false;
  }
  if (onlySpaces) return "Username cannot be empty or only spaces.";
  return {};
}

}  // namespace rws
