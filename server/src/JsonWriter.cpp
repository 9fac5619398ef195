/*
 * Builds JSON text by appending to one string, with a single flag, NeedComma_, deciding where
 * commas go. Values, keys and opening brackets pass through Separate first. The caller must pair
 * the brackets and put a key before each value of an object.
 */
#include "server/src/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace rws {

std::string ShortestDouble(double value) {
  // Non-finite values never reach storage (the API refuses them); 0 keeps replies valid JSON.
  if (!std::isfinite(value)) value = 0.0;
  char buf[40];
  // Without a precision, to_chars gives the fewest digits that read back as the same double. It
  // writes no terminator, so r.ptr marks the end.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  // 3.0 comes out as "3" and becomes "3.0", still recognisable as a real; "1e+30" stays as it is.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  // Unsigned, or UTF-8 bytes from 0x80 up could be negative and pass for control characters below.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);  // UTF-8 passes through; names are validated on the way in
        }
    }
  }
  out += '"';
}

void JsonWriter::Separate() {
  if (NeedComma_) Out_ += ',';
  NeedComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  Out_ += '{';
  NeedComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  Out_ += '}';
  // A closed container is itself an element of the one around it, so one flag serves any depth,
  // even after an empty {}.
  NeedComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  Separate();
  Out_ += '[';
  NeedComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  Out_ += ']';
  NeedComma_ = true;
  return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  AppendJsonString(Out_, key);
  Out_ += ':';
  // The colon already separates the key from its value.
  NeedComma_ = false;
  return *this;
}
JsonWriter& JsonWriter::String(std::string_view value) {
  Separate();
  AppendJsonString(Out_, value);
  return *this;
}
JsonWriter& JsonWriter::Int(std::int64_t value) {
  Separate();
  Out_ += std::to_string(value);
  return *this;
}
JsonWriter& JsonWriter::Real(double value) {
  Separate();
  Out_ += ShortestDouble(value);
  return *this;
}
JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  Out_ += value ? "true" : "false";
  return *this;
}

}  // namespace rws
