#pragma once
// Byte-exact JSON output for the wire protocol: compact, keys in the order written, strings
// escaped, floating-point numbers in their shortest round-trip form with ".0" on whole
// values (1520.0), exactly as the game's own serialiser writes them.

#include <cstdint>
#include <string>
#include <string_view>

namespace rws {

std::string ShortestDouble(double value);
void AppendJsonString(std::string& out, std::string_view text);

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Real(double value);
  JsonWriter& Bool(bool value);
  const std::string& Text() const { return Out_; }
  std::string Take() { return std::move(Out_); }

 private:
  void Separate();
  std::string Out_;
  bool NeedComma_ = false;
};

}  // namespace rws
