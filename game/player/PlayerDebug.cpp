/*
 * Gives developer tooling a way to read and change the live player and level state. Register
 * installs handlers that look up GameHandler::instance or LevelControll::instance on every call,
 * so they can be registered before either object exists. Dump sections turn the fields into JSON.
 * Setters go the other way: a path is cut up, matched to a field and handed to the Assign overload
 * for that field's type. Setters and calls answer with a string, where empty means done and
 * anything else is the reason for refusal. A setter changes only the object in memory, so the
 * store keeps the old value until a save runs.
 */
#include "game/player/PlayerDebug.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/app/DevCommands.h"
#include "engine/app/JsonText.h"
#include "engine/debug/DebugDump.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/ToolNames.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"

using nlohmann::json;

namespace {
json KindList(const std::vector<TType>& kinds) {
  json out = json::array();
  for (TType k : kinds) out.push_back(TTypeName(k));
  return out;
}

// Enums go out as their names, so the dump does not depend on their numeric values. Of these
// members, SetPlayer accepts only OwnedAmount, ToolUnlocked and ToolPrice back.
json ToolJson(const ToolClen& t) {
  return {{"ToolID", t.ToolID},
          {"ToolName", t.ToolName},
          {"ToolType", TTypeName(t.ToolType)},
          {"baseToolType", BaseToolTypeName(t._baseToolType)},
          {"ToolUnlocked", t.ToolUnlocked},
          {"ToolLvl", t.ToolLvl},
          {"ToolThreshold", t.ToolThreshold},
          {"ToolPic", t.ToolPic},
          {"ToolPrefab", t.ToolPrefab},
          {"OwnedAmount", t.OwnedAmount},
          {"MinRequiredAmount", t.MinRequiredAmount},
          {"Discription", t.Discription},
          {"Effectiveness", t.Effectiveness},
          {"GenHint", t.GenHint},
          {"ToolPrice", t.ToolPrice},
          {"ShopDesc", t.ShopDesc},
          {"reusablityCount", t.reusablityCount}};
}

// A null rug becomes a JSON null instead of being left out. In the Rugs array this keeps later
// rugs at their own positions, which are the numbers SetPlayer expects in /player/Rugs/N.
json RugJson(const CarpetToolLayerHandlers* rug) {
  if (!rug) return nullptr;
  json out = {{"profile", rug->TypeName()},
              {"object", rug->Object().Name()},
              {"ALLToolRequiredToCleanCarpet", KindList(rug->ALLToolRequiredToCleanCarpet)},
              {"coins", rug->coins},
              {"carpetCleaned", rug->carpetCleaned},
              {"ScoreGot", rug->ScoreGot},
              {"carpetCompletelyCleaned", rug->carpetCompletelyCleaned}};
  // CarpetName belongs to a different component, so the key is absent when the rug's object has no
  // CarpetHandler.
  if (auto* surface = rug->Object().GetComponent<CarpetHandler>()) out["CarpetName"] = surface->CarpetName;
  return out;
}

std::optional<json> PlayerSection() {
  GameHandler* g = GameHandler::instance.Get();
  if (!g) return std::nullopt;
  json tools = json::array();
  for (const ToolClen& t : g->CleaningTool) tools.push_back(ToolJson(t));
  json rugs = json::array();
  // Rugs are held through handles, and Get() may yield null here; RugJson copes with that.
  for (auto& r : g->Rugs) rugs.push_back(RugJson(r.Get()));
  return json{{"Coins", g->Coins},
              {"Gems", g->Gems},
              {"PlayerName", g->PlayerName},
              {"PlayerId", g->PlayerId},
              {"playerScore", g->playerScore},
              {"Notify", g->Notify},
              {"Notification", g->Notification},
              {"Rank", g->Rank},
              {"CleaningTool", tools},
              {"Rugs", rugs},
              {"CurrentRugs", RugJson(g->CurrentRugs.Get())},
              {"CarpetToinst", g->CarpetToinst},
              {"WaterCapacity", g->WaterCapacity},
              {"AvailableWaterCapacity", g->AvailableWaterCapacity},
              {"canSelectTool", g->canSelectTool},
              {"InvertCameraMov", g->InvertCameraMov},
              {"HousesCleaned", g->HousesCleaned},
              {"CitySelected", g->CitySelected},
              {"TasksToolsList", KindList(g->TasksToolsList)},
              {"ResetData", g->ResetData},
              {"Tutorial", g->Tutorial},
              {"PlayerLevelChecker", g->PlayerLevelChecker},
              {"TutorialRug", RugJson(g->TutorialRug.Get())},
              {"CoinPrefab", g->CoinPrefab},
              {"DontSavedata", g->DontSavedata},
              {"SoundsVolume", g->SoundsVolume},
              {"MusicVolume", g->MusicVolume}};
}

// Required is worked out for the current level at dump time and is not a stored field. With
// baseEXP 100 and multiplier 1.1, level 0 shows 90 and level 1 shows 100.
std::optional<json> LevelSection() {
  LevelControll* l = LevelControll::instance.Get();
  if (!l) return std::nullopt;
  return json{{"Level", l->Level},       {"XPPoints", l->XPPoints},
              {"baseEXP", l->baseEXP},   {"multiplier", l->multiplier},
              {"maxLevel", l->maxLevel}, {"Required", l->CalculateEXPRequired(l->Level)}};
}

// Assigns a JSON value to a field of the right type, or says why it cannot.
std::string Assign(int32_t& field, const json& v) {
  // The test is on the JSON type, not the value: 3 is accepted, but 3.0 is held as a
  // floating-point number and refused. As in the other overloads, a refusal leaves the field as it
  // was.
  if (!v.is_number_integer()) return "wants a whole number, not " + rw::JsonText::Quote(v);
  auto x = v.get<int64_t>();
  if (x < INT32_MIN || x > INT32_MAX) return rw::JsonText::Quote(v) + " is outside the 32-bit range";
  field = static_cast<int32_t>(x);
  return "";
}
std::string Assign(float& field, const json& v) {
  if (!v.is_number()) return "wants a number, not " + rw::JsonText::Quote(v);
  const double x = v.get<double>();
  // Checked as a double before narrowing, because converting an out-of-range double to float is
  // undefined; 1e39 is refused here. The negated comparison also catches NaN, which x > FLT_MAX
  // would let through.
  if (!(std::fabs(x) <= FLT_MAX)) return rw::JsonText::Quote(v) + " is beyond a 32-bit float";
  field = static_cast<float>(x);
  return "";
}
std::string Assign(bool& field, const json& v) {
  if (!v.is_boolean()) return "wants true or false, not " + rw::JsonText::Quote(v);
  field = v.get<bool>();
  return "";
}
std::string Assign(std::string& field, const json& v) {
  if (!v.is_string()) return "wants a text, not " + rw::JsonText::Quote(v);
  field = v.get<std::string>();
  return "";
}

// Starts at index 1 to step over the leading slash, so "/Rugs/2/ScoreGot" gives "Rugs", "2" and
// "ScoreGot". An empty path gives no parts. A trailing slash adds an empty last part, so "/Coins/"
// has two parts and does not match the field Coins.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 1;
  while (i <= path.size() && !path.empty()) {
    size_t j = path.find('/', i);
    parts.push_back(path.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return parts;
}

// Reads a list position and writes out only on success. The whole text must be consumed, so "2x"
// fails, and the position must be below size, so an empty list refuses everything. The explicit
// empty test is needed because strtol turns "" into 0 with end on the terminator, which would
// otherwise pass as position 0.
bool Index(const std::string& text, size_t size, size_t& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 0 || static_cast<size_t>(v) >= size) return false;
  out = static_cast<size_t>(v);
  return true;
}

// The path is what follows "/player". The number of parts picks the branch: one for a plain field,
// two for a house, three for a member of a tool or rug. A path that fits none of them, such as
// "/CleaningTool/3", falls through to the final refusal.
std::string SetPlayer(const std::string& path, const json& v) {
  GameHandler* g = GameHandler::instance.Get();
  if (!g) return "there is no player state";
  auto p = Split(path);
  if (p.size() == 1) {
    const std::string& f = p[0];
    // This map is the list of plain fields that may be set; ResetData and the volumes are dumped
    // but left out here. It is rebuilt on each call because the lambdas capture g and v by
    // reference, so it must not be made static or outlive the call.
    std::map<std::string, std::function<std::string()>> fields = {
        {"Coins", [&] { return Assign(g->Coins, v); }},
        {"Gems", [&] { return Assign(g->Gems, v); }},
        {"PlayerName", [&] { return Assign(g->PlayerName, v); }},
        {"PlayerId", [&] { return Assign(g->PlayerId, v); }},
        {"playerScore", [&] { return Assign(g->playerScore, v); }},
        {"Notify", [&] { return Assign(g->Notify, v); }},
        {"Notification", [&] { return Assign(g->Notification, v); }},
        {"Rank", [&] { return Assign(g->Rank, v); }},
        {"CarpetToinst", [&] { return Assign(g->CarpetToinst, v); }},
        {"WaterCapacity", [&] { return Assign(g->WaterCapacity, v); }},
        {"AvailableWaterCapacity", [&] { return Assign(g->AvailableWaterCapacity, v); }},
        {"canSelectTool", [&] { return Assign(g->canSelectTool, v); }},
        {"InvertCameraMov", [&] { return Assign(g->InvertCameraMov, v); }},
        {"CitySelected", [&] { return Assign(g->CitySelected, v); }},
        {"Tutorial", [&] { return Assign(g->Tutorial, v); }},
        {"PlayerLevelChecker", [&] { return Assign(g->PlayerLevelChecker, v); }},
        {"DontSavedata", [&] { return Assign(g->DontSavedata, v); }},
    };
    auto it = fields.find(f);
    if (it == fields.end()) return "/player/" + f + " cannot be set";
    return it->second();
  }
  size_t i = 0;
  if (p.size() == 2 && p[0] == "HousesCleaned") {
    if (!Index(p[1], g->HousesCleaned.size(), i)) return "no house " + p[1];
    return Assign(g->HousesCleaned[i], v);
  }
  if (p.size() == 3 && p[0] == "CleaningTool") {
    if (!Index(p[1], g->CleaningTool.size(), i)) return "no catalogue position " + p[1];
    ToolClen& t = g->CleaningTool[i];
    if (p[2] == "OwnedAmount") return Assign(t.OwnedAmount, v);
    if (p[2] == "ToolUnlocked") return Assign(t.ToolUnlocked, v);
    if (p[2] == "ToolPrice") return Assign(t.ToolPrice, v);
    return "a tool's " + p[2] + " cannot be set";
  }
  if (p.size() == 3 && p[0] == "Rugs") {
    // A valid position can still hold an empty handle, so both tests must pass before the
    // dereference below. Index has to run first, since it supplies i.
    if (!Index(p[1], g->Rugs.size(), i) || !g->Rugs[i]) return "no rug " + p[1];
    CarpetToolLayerHandlers& r = *g->Rugs[i];
    if (p[2] == "carpetCleaned") return Assign(r.carpetCleaned, v);
    if (p[2] == "ScoreGot") return Assign(r.ScoreGot, v);
    if (p[2] == "carpetCompletelyCleaned") return Assign(r.carpetCompletelyCleaned, v);
    return "a rug's " + p[2] + " cannot be set";
  }
  return "/player" + path + " cannot be set";
}

std::string SetLevel(const std::string& path, const json& v) {
  LevelControll* l = LevelControll::instance.Get();
  if (!l) return "there is no level state";
  // Set directly, without levelling: scripts use this to stage a state.
  if (path == "/Level") {
    // Assign fills a local first, so a number outside the curve never reaches Level. The upper
    // bound is exclusive: with the default curve LastCountedLevel is 179, the first level whose
    // requirement saturates, so 178 is the highest accepted.
    int32_t level = 0;
    if (std::string why = Assign(level, v); !why.empty()) return why;
    if (level < 0 || level >= l->LastCountedLevel())
      return "a level from 0 to " + std::to_string(l->LastCountedLevel() - 1) + ", not " + std::to_string(level);
    l->Level = level;
    return "";
  }
  // Experience set here may exceed the current requirement and stays that way until the next
  // LevelCheck. Calling level.AddPowerPoints with 0 runs one.
  if (path == "/XPPoints") return Assign(l->XPPoints, v);
  return "/level" + path + " cannot be set";
}

// Shared guard for the player calls: body gets a reference only after the instance is known to
// exist and the argument count fits. Its string is passed on as the answer.
template <typename T>
std::string WithPlayer(const std::vector<std::string>& a, size_t maxArgs, T body) {
  if (!GameHandler::instance) return "there is no player state";
  if (a.size() > maxArgs) return "too many arguments";
  return body(*GameHandler::instance);
}
}  // namespace

namespace PlayerDebug {
void Register() {
  rw::DebugDump::AddSection("player", PlayerSection);
  rw::DebugDump::AddSection("level", LevelSection);
  rw::DevCommands::AddSetter("player", SetPlayer);
  rw::DevCommands::AddSetter("level", SetLevel);
  rw::DevCommands::AddCall("player.SaveGameData", [](const std::vector<std::string>& a) {
    // The comma operator runs the save and then yields the empty string that reports success.
    return WithPlayer(a, 0, [](GameHandler& g) { return g.SaveGameData(), std::string(); });
  });
  rw::DevCommands::AddCall("player.SaveToolsData", [](const std::vector<std::string>& a) {
    return WithPlayer(a, 0, [](GameHandler& g) { return g.SaveToolsData(), std::string(); });
  });
  rw::DevCommands::AddCall("player.SpawnRug", [](const std::vector<std::string>& a) {
    return WithPlayer(a, 1, [&](GameHandler& g) {
      if (!a.empty() && a[0] != "tutorial") return std::string("player.SpawnRug takes nothing or 'tutorial'");
      // The check above leaves "tutorial" as the only possible argument, so its mere presence
      // serves as the flag. The outcome is then read from CurrentRugs.
      g.SpawnRug(!a.empty());
      return std::string(g.CurrentRugs ? "" : "no rug was made (see the log)");
    });
  });
  rw::DevCommands::AddCall("level.AddPowerPoints", [](const std::vector<std::string>& a) {
    LevelControll* l = LevelControll::instance.Get();
    if (!l) return std::string("there is no level state");
    char* end = nullptr;
    float gain = a.size() == 1 ? std::strtof(a[0].c_str(), &end) : NAN;
    // The count is tested first so that a[0] is not touched when there are no arguments. Comparing
    // end with the end of the text refuses "50xp", and isfinite refuses "inf" and numbers too
    // large for a float.
    if (a.size() != 1 || a[0].empty() || end != a[0].c_str() + a[0].size() || !std::isfinite(gain) || gain < 0)
      return std::string("level.AddPowerPoints needs one number of experience, 0 or more");
    // The gain is tried on a copy first: one that would run past the curve's last level is
    // refused whole rather than saved as a level no requirement can describe.
    int32_t level = l->Level;
    // Repeats the arithmetic of LevelControll::LevelCheck on locals. From level 0 with no
    // experience, a gain of 200 pays 90 and then 100, ending at level 2 with 10 left, short of the
    // 110 needed there. For a huge gain the subtraction may round away to nothing, but level still
    // climbs, so the loop ends at last.
    float xp = l->XPPoints + gain;
    const int32_t last = l->LastCountedLevel();
    while (level < last && xp >= static_cast<float>(l->CalculateEXPRequired(level))) {
      xp -= static_cast<float>(l->CalculateEXPRequired(level));
      ++level;
    }
    if (level >= last)
      return "a gain of " + rw::JsonText::Quote(a[0]) + " reaches level " + std::to_string(last) +
             ", past the last the experience curve counts";
    // Only now does the real state change. This goes through the game's own path, so a raised
    // level also triggers SaveProgressNow when a GameHandler exists.
    l->AddPowerPoints(gain);
    return std::string();
  });
}
}  // namespace PlayerDebug
