#include "engine/app/JsonText.h"

#include <stdexcept>

namespace rw::JsonText {
namespace {
struct TooDeep : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

std::optional<nlohmann::json> Parse(const std::string& text, std::string& error, bool comments) {
  using json = nlohmann::json;
  // The callback sees each container open at its depth; past the bound the parse stops
  // before the value grows any deeper.
  json::parser_callback_t bound = [](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= MaxDepth)
      throw TooDeep("nests deeper than " + std::to_string(MaxDepth) + " levels");
    return true;
  };
  try {
    return json::parse(text, bound, true, comments);
  } catch (const TooDeep& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = Quote(std::string(e.what()));
  }
  return std::nullopt;
}

std::string Quote(const std::string& text) {
  if (text.size() <= QuoteBytes) return text;
  size_t cut = QuoteBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Quote(const nlohmann::json& value) {
  return Quote(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace rw::JsonText
