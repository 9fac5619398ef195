#pragma once
// A request's data: named values in the order they were declared, sent as a query (GET),
// as a compact JSON object (POST with a JSON body) or as multipart sections (a form).
//
// JSON text is written here rather than by a JSON library so numbers come out exactly as
// the backend's protocol has them: integers as integers, 32-bit floats in their shortest
// decimal form that reads back to the same float, with ".0" added to whole values
// ({"id":42,"score":1520.0}). Non-finite floats have no JSON form and are written as null.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/HttpTypes.h"

namespace rw {

using RecordValue = std::variant<std::string, std::int64_t, float, bool, FormPart>;

struct RecordField {
  std::string Name;
  RecordValue Value;
};

struct Record {
  std::vector<RecordField> Fields;

  Record() = default;
  Record(std::initializer_list<RecordField> fields) : Fields(fields) {}
  Record& Add(std::string name, RecordValue value) {
    Fields.push_back({std::move(name), std::move(value)});
    return *this;
  }
  // Convenience for the common kinds, so an int or a string literal picks the right one.
  static RecordValue Int(std::int64_t v) { return v; }
  static RecordValue Text(std::string v) { return v; }
};

// "150.0", "0.1", "3.14159", "1e+20", "-0.0".
std::string FloatText(float value);
// JSON string with quotes; control characters and quotes escaped. Invalid UTF-8 bytes are
// replaced with U+FFFD, so the body is always valid JSON.
std::string JsonString(const std::string& text);
// {"name":value,...} in field order; a FormPart value is written as its Data string.
std::string ToJson(const Record& record);
// The value as a query parameter would carry it before encoding ("true", "150", "0.1").
std::string ValueText(const RecordValue& value);
// `url` followed by "?" and name=value pairs joined with "&", values percent-encoded; an
// empty record leaves the address unchanged.
std::string AppendQuery(const std::string& url, const Record& record);

}  // namespace rw
