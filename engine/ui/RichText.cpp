/*
 * Turns a marked-up UTF-8 string into a flat list of code points, each with its own colour and
 * boldness. ParseRichText walks the text once, letting known tags change the current style and
 * sending the rest through DecodeUtf8. ParseColor reads the value of colour tags.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <map>

namespace rw {
namespace {
// Reads the sequence at `i`, which must be inside `s`, and moves `i` on by at least one byte, so a
// loop over the text can't stall. Bytes E2 82 AC build up as 0x02, 0x82 and 0x20AC; malformed
// input gives 0xFFFD.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cc >> 6) != 2) {
      // Stops at the offending byte without consuming it, as it may begin a valid character.
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

// Writes `out` on success only. Takes `#` with six or eight hex digits, or a listed colour name in
// upper or lower case, with or without matching quotes.
bool ParseColor(const std::string& raw, glm::vec4& out) {
  std::string s = raw;
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  if (!s.empty() && s[0] == '#') {
    if (s.size() != 7 && s.size() != 9) return false;
    float v[4] = {0, 0, 0, 1};
    // Two digits make one channel: "#FF8000" gives 1, 128 / 255 = 0.502 and 0, with alpha left at
    // 1.
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
      int a = Hex(s[k + 1]), b = Hex(s[k + 2]);
      if (a < 0 || b < 0) return false;
      v[k / 2] = static_cast<float>(a * 16 + b) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static const std::map<std::string, glm::vec4> named = {{"red", {1, 0, 0, 1}},
                                                         {"green", {0, 0.5f, 0, 1}},
                                                         {"lime", {0, 1, 0, 1}},
                                                         {"blue", {0, 0, 1, 1}},
                                                         {"white", {1, 1, 1, 1}},
                                                         {"black", {0, 0, 0, 1}},
                                                         {"yellow", {1, 0.92f, 0.016f, 1}},
                                                         {"orange", {1, 0.65f, 0, 1}},
                                                         {"cyan", {0, 1, 1, 1}},
                                                         {"magenta", {1, 0, 1, 1}},
                                                         {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"purple", {0.5f, 0, 0.5f, 1}},
                                                         {"brown", {0.65f, 0.16f, 0.16f, 1}}};
  std::string lower;
  for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = named.find(lower);
  if (it == named.end()) return false;
  out = it->second;
  return true;
}

std::vector<RichChar> ParseRichText(const std::string& text, glm::vec4 base, bool baseBold, bool rich) {
  std::vector<RichChar> out;
  // A stack, so closing a colour returns to the one around it. The base is never popped, which
  // keeps back() valid.
  std::vector<glm::vec4> colors{base};
  int bold = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        glm::vec4 c;
        // A tag that matches no branch, such as one with an unknown colour or a closing tag with
        // nothing open, isn't consumed and shows as ordinary text.
        if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c))
          colors.push_back(c);
        else if (tag == "/color" && colors.size() > 1)
          colors.pop_back();
        else if (tag == "b")
          ++bold;
        else if (tag == "/b" && bold > 0)
          --bold;
        else
          known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    uint32_t cp = DecodeUtf8(text, i);
    out.push_back({cp, colors.back(), baseBold || bold > 0});
  }
  return out;
}

}  // namespace rw
