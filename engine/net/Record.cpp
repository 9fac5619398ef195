/*
 * Turns a Record into the text a request carries, either a JSON object through ToJson or a query
 * string through AppendQuery. Both take numbers and booleans from ValueText, which uses FloatText
 * for floats, so a number reads the same in either form. Strings differ: JSON passes them through
 * JsonString, the query through PercentEncode.
 */
#include "engine/net/Record.h"

#include <charconv>
#include <cmath>

#include "engine/net/Url.h"

namespace rw {

std::string FloatText(float value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  // Without a format or precision, to_chars gives the shortest text that reads back to the same
  // float. 1520 gives "1520" and gains ".0" below, while "1e+20" already shows an exponent and is
  // left alone.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

namespace {
// Length of the valid UTF-8 sequence starting at `i`, or 0.
size_t Utf8Length(const std::string& t, size_t i) {
  auto c = static_cast<unsigned char>(t[i]);
  // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
  // continuation byte in lead position, such as 0x82, matches none and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > t.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return 0;
  if (n == 2 && c < 0xC2) return 0;  // overlong
  if (n == 3) {
    auto c1 = static_cast<unsigned char>(t[i + 1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return 0;  // overlong, surrogate
  }
  if (n == 4) {
    auto c1 = static_cast<unsigned char>(t[i + 1]);
    if ((c == 0xF0 && c1 < 0x90) || c > 0xF4 || (c == 0xF4 && c1 >= 0x90)) return 0;
  }
  return n;
}
}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8Length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so reading resumes at the next possible start. The cut-off
      // sequence E2 82 becomes two replacement characters, and a valid character after it
      // survives.
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    char c = text[i++];
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string ValueText(const RecordValue& value) {
  // There is one overload for each type in the variant, so a bool or an integer is matched exactly
  // and not converted to another kind.
  struct V {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FloatText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const FormPart& p) const { return p.Data; }
  };
  return std::visit(V{}, value);
}

std::string ToJson(const Record& record) {
  std::string out = "{";
  for (size_t i = 0; i < record.Fields.size(); ++i) {
    const RecordField& f = record.Fields[i];
    if (i) out += ',';
    out += JsonString(f.Name);
    out += ':';
    // Strings and form data need quotes and escapes; the remaining kinds are already valid JSON as
    // plain text. Repeated names are written as often as they occur.
    if (auto* s = std::get_if<std::string>(&f.Value))
      out += JsonString(*s);
    else if (auto* p = std::get_if<FormPart>(&f.Value))
      out += JsonString(p->Data);
    else
      out += ValueText(f.Value);
  }
  return out + "}";
}

std::string AppendQuery(const std::string& url, const Record& record) {
  if (record.Fields.empty()) return url;
  std::string out = url + "?";
  for (const RecordField& f : record.Fields) out += PercentEncode(f.Name) + "=" + PercentEncode(ValueText(f.Value)) + "&";
  // Each pair ends in "&", so one is left over. Fields q = "a b" and n = 5 give "?q=a%20b&n=5".
  out.pop_back();
  return out;
}

}  // namespace rw
