/*
 * Fills an AdManager's identifiers and banner position from a JSON file in the loaded data folder.
 * The small readers above the entry point treat an absent key as empty and throw on a wrong type;
 * the entry point catches every such fault, logs it and leaves the manager's fields as they were.
 */
#include "content/ads/AdSettings.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <nlohmann/json.hpp>

#include "content/GameData.h"
#include "engine/app/JsonText.h"
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"

namespace content {
namespace {
using nlohmann::json;

std::string Text(const json& j, const char* key) {
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
  return j[key].get<std::string>();
}

AdID Unit(const json& j, const char* key) {
  if (!j.contains(key)) return {};
  if (!j[key].is_object()) throw std::runtime_error(std::string("'") + key + "' is not an object");
  return {Text(j[key], "Android_ID"), Text(j[key], "IOS_ID")};
}
}  // namespace

void ApplyAdSettings(AdManager& ads) {
  // Without loaded game data there is no folder to look in, so this returns silently.
  if (!HasLoaded()) return;
  const std::string path = Loaded().Dir + "/ads.json";
  std::ifstream in(path);
  if (!in) {
    rw::Log::Info("ads: no {}; the game has no ad identifiers", path);
    return;
  }
  try {
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<json> parsed = rw::JsonText::Parse(text.str(), error);
    if (!parsed) throw std::runtime_error("not valid JSON: " + error);
    const json& j = *parsed;
    if (!j.is_object()) throw std::runtime_error("the file is not an object");
    // Everything is read before anything is kept, so a fault leaves no half-set service.
    const std::string android = Text(j, "androidGameId"), ios = Text(j, "iOSGameId");
    const AdID banner = Unit(j, "banner"), rewarded = Unit(j, "rewardedVideo");
    const std::string pos = Text(j, "bannerPosition");
    // An absent or empty position is accepted and ends up as Bottom below; any other word,
    // including "top" in lower case, rejects the whole file.
    if (!pos.empty() && pos != "Top" && pos != "Bottom")
      throw std::runtime_error("'bannerPosition' is '" + pos + "', not Top or Bottom");
    ads._androidGameId = android;
    ads._iOSGameId = ios;
    ads._bannerID = banner;
    ads._rewardedVideoID = rewarded;
    ads._bannerPosition = pos == "Top" ? rw::ads::AdPosition::Top : rw::ads::AdPosition::Bottom;
  } catch (const std::exception& e) {
    rw::Log::Error("ads: {}: {}; the game runs without ad identifiers", path, e.what());
  }
}

}  // namespace content
