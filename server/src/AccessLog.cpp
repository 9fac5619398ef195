/*
 * Escapes request text byte by byte for the access log.
 */
#include "server/src/AccessLog.h"

namespace rws {

std::string EscapeForLog(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, since a negative char would index before Hex. A newline (0x0A) becomes \x0a.
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') {
      out += "\\x";
      out += Hex[b >> 4];
      out += Hex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace rws
