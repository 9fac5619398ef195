/*
 * Loads the game's catalogues from four JSON files in one folder, checks them, and keeps the
 * accepted set for the rest of the program. LoadGameData runs the readers in a fixed order,
 * because houses and start values are checked against the rugs already read and the cross-check
 * needs everything. The readers wrap JSON objects in Entry, whose accessors throw a Fault naming
 * file, entry and field. The first Fault ends the load and becomes the returned message, so a
 * half-filled GameData never gets out. Finding the folder and installing the result are separate
 * steps: FindContentDir does the first, and SetLoaded stores what Loaded hands out.
 */
#include "content/GameData.h"

#include "engine/app/JsonText.h"

#include "content/art/RugPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/app/ProgramPlace.h"
#include "game/player/ToolNames.h"

namespace content {
namespace {
using nlohmann::json;

// A fault in the data; caught in LoadGameData and turned into the message.
struct Fault {
  // The complete text, starting with "content: " and the file; LoadGameData returns it unchanged.
  std::string Message;
};

// Quotes inside the text are not escaped, so this suits messages but not writing JSON.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// One JSON object being read, with the file and label its messages carry. It refers to the JSON
// without owning it, so the parsed root has to outlive the Entry; each reader keeps its root in a
// local variable for that.
class Entry {
 public:
  // Checking for an object here lets the accessors look up keys without testing the type again.
  Entry(std::string file, std::string label, const json& j) : File_(std::move(file)), Label_(std::move(label)), J_(j) {
    if (!J_.is_object()) Fail("is not an object {...}");
  }

  // Never returns, so code after a failed check can use the value without an else branch. A
  // message reads like: content: data/tools.json: tool 3 ("Brush"): missing field 'ToolID'.
  [[noreturn]] void Fail(const std::string& what) const {
    throw Fault{"content: " + File_ + ": " + Label_ + ": " + what};
  }
  const std::string& Label() const { return Label_; }
  // Called once the entry's name is known, so that later messages show the name beside the
  // position. Faults raised before that carry the position alone.
  void Relabel(std::string label) { Label_ = std::move(label); }
  bool Has(const char* key) const { return J_.contains(key); }

  // The presence test comes first because at() would throw nlohmann's own exception, which knows
  // neither the entry nor the file. A null value counts as present and is refused by the type
  // check of the accessor that asked.
  const json& Field(const char* key) const {
    if (!J_.contains(key)) Fail(std::string("missing field '") + key + "'");
    return J_.at(key);
  }
  // Refuses instead of rounding: 3.0 and "3" both fail, since neither is stored as an integer. The
  // value is held in a long long until the range is checked, so 5000000000 is reported as out of
  // range and not wrapped by the cast to int.
  int Int(const char* key, long long min = INT32_MIN, long long max = INT32_MAX) const {
    const json& v = Field(key);
    if (!v.is_number_integer()) Fail(std::string("'") + key + "' must be a whole number, not " + rw::JsonText::Quote(v));
    long long x = v.get<long long>();
    if (x < min || x > max) Fail(std::string("'") + key + "' is " + std::to_string(x) + ", outside " + Range(min, max));
    return static_cast<int>(x);
  }
  // Whole numbers are accepted too. The range test is written as "not inside", so a NaN would fail
  // it as well.
  float Float(const char* key, double min, double max) const {
    const json& v = Field(key);
    if (!v.is_number()) Fail(std::string("'") + key + "' must be a number, not " + rw::JsonText::Quote(v));
    double x = v.get<double>();
    if (!(x >= min && x <= max)) Fail(std::string("'") + key + "' is " + rw::JsonText::Quote(v) + ", outside " + Range(min, max));
    return static_cast<float>(x);
  }
  // With nonEmpty set, a text of blanks alone counts as empty. The text comes back untrimmed. With
  // nonEmpty off the field must still be there and be a text.
  std::string Str(const char* key, bool nonEmpty = true) const {
    const json& v = Field(key);
    if (!v.is_string()) Fail(std::string("'") + key + "' must be a text, not " + rw::JsonText::Quote(v));
    std::string s = v.get<std::string>();
    if (nonEmpty && s.find_first_not_of(" \t\r\n") == std::string::npos) Fail(std::string("'") + key + "' is empty");
    return s;
  }
  // Returns a reference into the parsed document. An empty list passes; callers that need entries
  // check for that themselves.
  const json& Array(const char* key) const {
    const json& v = Field(key);
    if (!v.is_array()) Fail(std::string("'") + key + "' must be a list [...], not " + rw::JsonText::Quote(v));
    return v;
  }
  const json& Object(const char* key) const {
    const json& v = Field(key);
    if (!v.is_object()) Fail(std::string("'") + key + "' must be an object {...}");
    return v;
  }
  // The caller supplies `where` because the value may be a field or an element of a list, such as
  // TasksToolsList[2].
  TType Kind(const json& v, const std::string& where) const {
    if (!v.is_string()) Fail(where + " must be a tool kind name, not " + rw::JsonText::Quote(v));
    auto k = ParseTType(v.get<std::string>());
    if (!k) Fail("unknown kind " + Quote(v.get<std::string>()) + " in " + where);
    return *k;
  }
  // Keeps order and repeats, which matter: the tutorial's tool list names Brush, WaterPipe and
  // Wiper twice each.
  std::vector<TType> Kinds(const char* key, bool nonEmpty) const {
    const json& list = Array(key);
    if (nonEmpty && list.empty()) Fail(std::string("'") + key + "' is an empty list");
    std::vector<TType> out;
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back(Kind(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    return out;
  }
  // Turns a misspelt key into an error. For optional fields such as "over" or "debris" this is the
  // only sign, because nothing else would report them as missing.
  void Only(std::initializer_list<const char*> known) const {
    for (auto& [k, v] : J_.items()) {
      // A "comment" field passes in any object checked here, whatever its value.
      if (k == "comment") continue;
      if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
        Fail("unknown field '" + k + "'");
    }
  }

 private:
  // Takes doubles so that Int and Float can share it. The stream keeps six significant digits, so
  // a limit of 100000 prints in full while 1000000 reads 1e+06.
  static std::string Range(double min, double max) {
    std::ostringstream s;
    s << min << " to " << max;
    return s.str();
  }
  std::string File_;
  std::string Label_;
  const json& J_;
};

// Also fills `path`, before the file is opened, so that callers name the same file in their own
// messages.
json ReadJson(const std::string& dir, const std::string& name, std::string& path) {
  path = dir + "/" + name;
  std::ifstream in(path);
  if (!in) throw Fault{"content: " + path + ": cannot be read (missing file?)"};
  std::stringstream ss;
  ss << in.rdbuf();
  // Comments are allowed, so modders can leave notes.
  std::string error;
  std::optional<json> parsed = rw::JsonText::Parse(ss.str(), error, true);
  if (!parsed) throw Fault{"content: " + path + ": not valid JSON: " + error};
  // Dereferencing gives an lvalue, so without the move the whole document would be copied.
  return std::move(*parsed);
}

// Faults here concern the file as a whole, before there is an Entry to name. The tests run left to
// right, so at() is reached only for an object that has the key. The result points into `root`.
const json& RootList(const json& root, const std::string& path, const char* key) {
  if (!root.is_object() || !root.contains(key) || !root.at(key).is_array())
    throw Fault{"content: " + path + ": wants an object with a list \"" + key + "\": [...]"};
  return root.at(key);
}

// Only runs before the fields are read, so a misspelt required field is reported as unknown, under
// the name the author typed, and not as missing.
ToolClen ReadTool(const Entry& e) {
  e.Only({"ToolID", "ToolName", "ToolType", "baseToolType", "ToolUnlocked", "ToolLvl", "ToolThreshold", "ToolPic",
          "ToolPrefab", "OwnedAmount", "MinRequiredAmount", "Discription", "Effectiveness", "GenHint", "ToolPrice",
          "ShopDesc", "reusablityCount"});
  ToolClen t;
  // Only the sign is checked here; ReadTools makes sure that no two tools share an ID.
  t.ToolID = e.Int("ToolID", 0);
  t.ToolName = e.Str("ToolName");
  t.ToolType = e.Kind(e.Field("ToolType"), "ToolType");
  // Parsed by hand because Kind knows tool kinds only, and families are a separate enum.
  const json& fam = e.Field("baseToolType");
  if (!fam.is_string()) e.Fail("'baseToolType' must be a family name, not " + rw::JsonText::Quote(fam));
  auto family = ParseBaseToolType(fam.get<std::string>());
  if (!family) e.Fail("unknown family " + Quote(fam.get<std::string>()) + " in baseToolType");
  t._baseToolType = *family;
  // A 0 or 1 flag; CrossCheck reads 1 as owned at the start.
  t.ToolUnlocked = e.Int("ToolUnlocked", 0, 1);
  t.ToolLvl = e.Int("ToolLvl", 0);
  t.ToolThreshold = e.Float("ToolThreshold", 0, 60);
  t.ToolPic = e.Str("ToolPic");
  // The tank is excused from three rules: it may have an empty ToolPrefab, a ToolThreshold of 0
  // and a reusablityCount of 0. The last two are enforced for the other tools at the end, once
  // every field is known.
  bool tank = t.ToolType == TType::WaterCapacity;
  // The tank is never taken onto a rug, so it alone has no tool template.
  t.ToolPrefab = e.Str("ToolPrefab", !tank);
  t.OwnedAmount = e.Float("OwnedAmount", 0, 1e6);
  t.MinRequiredAmount = e.Float("MinRequiredAmount", 0, 1e6);
  t.Discription = e.Str("Discription");
  t.Effectiveness = e.Str("Effectiveness");
  t.GenHint = e.Str("GenHint");
  t.ToolPrice = e.Int("ToolPrice", 0);
  t.ShopDesc = e.Str("ShopDesc");
  t.reusablityCount = e.Int("reusablityCount", 0);
  if (!tank && t.ToolThreshold <= 0) e.Fail("'ToolThreshold' must be above 0 seconds, or no zone ever waits for it");
  if (!tank && t.reusablityCount < 1) e.Fail("'reusablityCount' must be at least 1, or buying it gives nothing");
  return t;
}

// Turns "#rrggbb", in either letter case, into three fractions of 1. Short forms such as "#abc"
// are refused.
RugColor ReadColor(const Entry& e, const json& v, const std::string& where) {
  // Gives -1 for anything that is not a hex digit, which the check below relies on.
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string s = v.is_string() ? v.get<std::string>() : "";
  // The length is settled before any digit is looked at, and `ok` in the loop condition stops the
  // scan, so a short text is not indexed past its end. A value that is no text at all ends in the
  // same message.
  bool ok = s.size() == 7 && s[0] == '#';
  for (size_t i = 1; ok && i < 7; ++i) ok = hex(s[i]) >= 0;
  if (!ok) e.Fail(where + " must be a colour like \"#a83c2b\", not " + rw::JsonText::Quote(v));
  // `i` is the place of the high digit. Valid only after the check above, since hex could
  // otherwise give -1. For "#a83c2b" the first pair is 10 * 16 + 8 = 168, and 168 / 255 is about
  // 0.66; the other two give about 0.24 and 0.17.
  auto byte = [&](size_t i) { return static_cast<float>(hex(s[i]) * 16 + hex(s[i + 1])) / 255.0f; };
  return {byte(1), byte(3), byte(5)};
}

// Patches are fractions of the rug, not metres: [0.5, 0.2, 0.5, 0.3] covers the far half in x and
// runs from 0.2 to 0.5 in y.
RugRect ReadRect(const Entry& e, const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) e.Fail(where + " must be a list of 4 numbers [x, y, w, h], not " + rw::JsonText::Quote(v));
  float f[4];
  for (int i = 0; i < 4; ++i) {
    if (!v[i].is_number()) e.Fail(where + " must hold numbers, not " + rw::JsonText::Quote(v));
    f[i] = v[i].get<float>();
  }
  RugRect r{f[0], f[1], f[2], f[3]};
  // The 0.0001 of slack lets a patch that ends exactly at the edge pass when the float sum lands
  // slightly above 1. A real overhang such as 0.95 + 0.1 still fails.
  if (r.X < 0 || r.Y < 0 || r.W <= 0 || r.H <= 0 || r.X + r.W > 1.0001f || r.Y + r.H > 1.0001f)
    e.Fail(where + " " + rw::JsonText::Quote(v) + " does not lie on the rug (x, y, w, h within 0 to 1)");
  return r;
}

// The message in ReadLook spells these names out again, so a new family has to be added in both
// places.
const std::vector<std::string> PatternFamilies = {"medallion", "kilim", "stripes", "tribal", "shag"};
// Compared letter by letter, so rugs.json has to use these exact spellings. Each layer may appear
// once per rug, which limits a rug to five dirt layers.
const std::vector<std::string> DirtLayerNames = {"DefaultLayer", "DeodrentLayer", "StainsTreatment", "StainsLayers",
                                                 "DustRemoval"};

// Called only when the look has a "debris" field. An empty list is accepted and gives no debris.
std::vector<RugDebris> ReadDebris(const Entry& look, const std::string& file) {
  // The kinds and tags are both repeated in the messages below; keep them in step.
  static const std::vector<std::string> kinds{"caps", "shells", "leaves", "hair", "chips"};
  static const std::vector<std::string> tags{"Grill", "Brush", "Wiper", "RotMachine"};
  std::vector<RugDebris> out;
  const json& list = look.Array("debris");
  for (size_t i = 0; i < list.size(); ++i) {
    Entry d(file, look.Label() + ": debris[" + std::to_string(i) + "]", list[i]);
    d.Only({"kind", "count", "tag"});
    RugDebris debris;
    debris.Kind = d.Str("kind");
    if (std::find(kinds.begin(), kinds.end(), debris.Kind) == kinds.end())
      d.Fail("unknown debris kind " + Quote(debris.Kind) + " (caps, shells, leaves, hair or chips)");
    // The limit of 24 holds per entry. The same kind may appear in several entries, and their
    // counts are not added up here.
    debris.Count = d.Int("count", 1, 24);
    debris.Tag = d.Str("tag");
    if (std::find(tags.begin(), tags.end(), debris.Tag) == tags.end())
      d.Fail("debris tag " + Quote(debris.Tag) + " is carried by no tool (Grill, Brush, Wiper or RotMachine)");
    out.push_back(debris);
  }
  return out;
}

// Reads the stains before the dirt, because a dirt layer's "over" is checked against the patches
// already stored. The profile decides which stain lists may appear and which must hold patches.
RugLook ReadLook(const Entry& rug, const std::string& file, const std::string& profile) {
  Entry e(file, rug.Label() + ": look", rug.Object("look"));
  e.Only({"pattern", "palette", "dirt", "stains", "size", "debris"});
  RugLook look;
  look.Pattern = e.Str("pattern");
  if (std::find(PatternFamilies.begin(), PatternFamilies.end(), look.Pattern) == PatternFamilies.end())
    e.Fail("unknown pattern family " + Quote(look.Pattern) + " (medallion, kilim, stripes, tribal or shag)");
  const json& palette = e.Array("palette");
  if (palette.size() < 2 || palette.size() > 6)
    e.Fail("'palette' has " + std::to_string(palette.size()) + " colours; a rug needs 2 to 6");
  for (size_t i = 0; i < palette.size(); ++i)
    look.Palette.push_back(ReadColor(e, palette[i], "palette[" + std::to_string(i) + "]"));
  const json& size = e.Array("size");
  // The order of the tests matters: the length guards the indexing, and the type tests guard
  // get<float>, which would throw nlohmann's less helpful exception.
  if (size.size() != 2 || !size[0].is_number() || !size[1].is_number() || size[0].get<float>() <= 0 ||
      size[1].get<float>() <= 0 || size[0].get<float>() > 10 || size[1].get<float>() > 10)
    e.Fail("'size' must be [width, length] in metres, each above 0 and at most 10, not " + rw::JsonText::Quote(size));
  look.Width = size[0].get<float>();
  look.Length = size[1].get<float>();

  const json& stains = e.Object("stains");
  // Empty for profiles without stain lists, such as AbandonedWarehouse. Their "stains" must still
  // be there, but as an empty object.
  auto lists = StainListsOf(profile);
  for (auto& [name, patches] : stains.items()) {
    if (std::find(lists.begin(), lists.end(), name) == lists.end())
      e.Fail("stain list " + Quote(name) + " is not one of " + profile + "'s" +
             (lists.empty() ? std::string(" (it has none)") : ""));
    if (!patches.is_array()) e.Fail("stains." + name + " must be a list of patches");
    for (size_t i = 0; i < patches.size(); ++i)
      look.Stains[name].push_back(ReadRect(e, patches[i], "stains." + name + "[" + std::to_string(i) + "]"));
  }
  // Indexing the map creates a missing list as an empty one, so a list left out and a list without
  // patches fail alike. A ForestClearing rug, for instance, needs a patch in MudStainsColliders
  // but may leave FishGutsStainsColliders empty.
  for (const std::string& used : StainListsUsedBy(profile))
    if (look.Stains[used].empty())
      e.Fail("stains." + used + " is empty, but " + profile + " measures a tool over it, so it needs a patch");

  const json& dirt = e.Array("dirt");
  if (dirt.empty()) e.Fail("'dirt' is empty; a rug with no dirt has nothing to clean");
  // Catches repeated layers and, after the loop, tells whether DefaultLayer was among them.
  std::set<std::string> seen;
  for (size_t i = 0; i < dirt.size(); ++i) {
    Entry d(file, e.Label() + ": dirt[" + std::to_string(i) + "]", dirt[i]);
    d.Only({"layer", "kind", "color", "amount", "over"});
    RugDirtLayer layer;
    layer.Layer = d.Str("layer");
    if (std::find(DirtLayerNames.begin(), DirtLayerNames.end(), layer.Layer) == DirtLayerNames.end())
      d.Fail("unknown dirt layer " + Quote(layer.Layer));
    if (!seen.insert(layer.Layer).second) d.Fail("layer " + Quote(layer.Layer) + " appears twice");
    layer.Kind = d.Str("kind");
    if (!art::IsDirtKind(layer.Kind)) d.Fail("unknown dirt kind " + Quote(layer.Kind));
    layer.Color = ReadColor(d, d.Field("color"), "'color'");
    layer.Amount = d.Float("amount", 0.01, 1);
    // Optional; without it layer.Over keeps its default. The lookup may add an empty list to the
    // map, but the fault is thrown at once in that case, so no stray list survives.
    if (d.Has("over")) {
      std::string over = d.Str("over");
      if (look.Stains[over].empty()) d.Fail("'over' names " + Quote(over) + ", which holds no stain patch");
      layer.Over = over;
    }
    look.Dirt.push_back(layer);
  }
  if (!seen.count("DefaultLayer")) e.Fail("'dirt' has no DefaultLayer; every rug has its general dirt");
  // The one optional field of a look; the others fail when absent.
  if (e.Has("debris")) look.Debris = ReadDebris(e, file);
  return look;
}

// Used for the listed rugs and for the tutorial rug, so both obey the same field rules. The Entry
// is not const because it is relabelled once the rug's name has been read.
RugData ReadRug(Entry& e, const std::string& file) {
  e.Only({"profile", "CarpetName", "CarpetStory", "CarpetDefectDescription", "ALLToolRequiredToCleanCarpet",
          "ThisCarpetHints", "coins", "ExpGainedFromCity", "ExpGainedFromCustomers", "CoinsGainedFromCity",
          "CoinsGainedFromCustomers", "WaterLitersRequired", "CarpetLVL", "perfectHint", "otherHint", "DirtyRugImage",
          "look"});
  RugData r;
  // Checked before the look is read, since ReadLook picks its stain rules by this name.
  r.Profile = e.Str("profile");
  const auto& names = ProfileNames();
  if (std::find(names.begin(), names.end(), r.Profile) == names.end()) e.Fail("unknown profile " + Quote(r.Profile));
  r.CarpetName = e.Str("CarpetName");
  e.Relabel(e.Label() + " (" + Quote(r.CarpetName) + ")");
  r.CarpetStory = e.Str("CarpetStory");
  r.CarpetDefectDescription = e.Str("CarpetDefectDescription");
  // The description is a comma-separated list of defects. "torn, ,faded" splits into "torn", " "
  // and "faded", and the blank middle piece is refused.
  std::istringstream defects(r.CarpetDefectDescription);
  for (std::string d; std::getline(defects, d, ',');)
    if (d.find_first_not_of(' ') == std::string::npos)
      e.Fail("'CarpetDefectDescription' has an empty defect between commas");
  r.ALLToolRequiredToCleanCarpet = e.Kinds("ALLToolRequiredToCleanCarpet", true);
  for (TType k : r.ALLToolRequiredToCleanCarpet)
    if (k == TType::WaterCapacity)
      e.Fail("'ALLToolRequiredToCleanCarpet' names WaterCapacity, the tank, which no rug can use");
  // Hints pair with tools by position, and a tool that is listed twice needs two hints. The
  // tutorial rug, with its nine steps, therefore needs nine.
  const json& hints = e.Array("ThisCarpetHints");
  if (hints.size() != r.ALLToolRequiredToCleanCarpet.size())
    e.Fail("'ThisCarpetHints' has " + std::to_string(hints.size()) + " hints but 'ALLToolRequiredToCleanCarpet' has " +
           std::to_string(r.ALLToolRequiredToCleanCarpet.size()) + " tools; each tool needs one hint");
  for (size_t i = 0; i < hints.size(); ++i) {
    if (!hints[i].is_string() || hints[i].get<std::string>().find_first_not_of(' ') == std::string::npos)
      e.Fail("ThisCarpetHints[" + std::to_string(i) + "] must be a non-empty text");
    r.ThisCarpetHints.push_back(hints[i].get<std::string>());
  }
  r.coins = e.Int("coins", 0, 1000000);
  r.ExpGainedFromCity = e.Int("ExpGainedFromCity", 0, 1000000);
  r.ExpGainedFromCustomers = e.Int("ExpGainedFromCustomers", 0, 1000000);
  r.CoinsGainedFromCity = e.Int("CoinsGainedFromCity", 0, 1000000);
  r.CoinsGainedFromCustomers = e.Int("CoinsGainedFromCustomers", 0, 1000000);
  r.WaterLitersRequired = e.Int("WaterLitersRequired", 0, 100000);
  r.CarpetLVL = e.Int("CarpetLVL", 0, 1000);
  r.perfectHint = e.Str("perfectHint");
  r.otherHint = e.Str("otherHint");
  r.DirtyRugImage = e.Str("DirtyRugImage");
  r.Look = ReadLook(e, file, r.Profile);
  return r;
}

// Keeps the file's order in d.Tools. That order has meaning: CrossCheck picks the tutorial's
// purchase by its place among the Soap tools.
void ReadTools(const std::string& dir, GameData& d) {
  std::string path;
  json root = ReadJson(dir, "tools.json", path);
  const json& list = RootList(root, path, "tools");
  if (list.empty()) throw Fault{"content: " + path + ": the catalogue is empty"};
  // Maps each ToolID to its position in the file. Every pass of the loop adds exactly one tool, so
  // that position is also its index in d.Tools, which the duplicate message uses to find the
  // earlier name.
  std::map<int, size_t> ids;
  for (size_t i = 0; i < list.size(); ++i) {
    Entry e(path, "tool " + std::to_string(i), list[i]);
    // A cautious early look at the name, so that faults inside ReadTool can already show it. A
    // missing or non-text name is passed over here and reported by ReadTool.
    if (e.Has("ToolName") && e.Field("ToolName").is_string())
      e.Relabel(e.Label() + " (" + Quote(e.Field("ToolName").get<std::string>()) + ")");
    ToolClen t = ReadTool(e);
    if (auto it = ids.find(t.ToolID); it != ids.end())
      e.Fail("duplicate ToolID " + std::to_string(t.ToolID) + " (tool " + std::to_string(it->second) + " " +
             Quote(d.Tools[it->second].ToolName) + " has it already)");
    ids[t.ToolID] = i;
    d.Tools.push_back(std::move(t));
  }
  std::set<std::string> names;
  for (size_t i = 0; i < d.Tools.size(); ++i)
    if (!names.insert(d.Tools[i].ToolName).second)
      throw Fault{"content: " + path + ": tool " + std::to_string(i) + ": duplicate ToolName " +
                  Quote(d.Tools[i].ToolName) + " (the shop finds consumables by name)"};
  // The shop's water row and its consumable buttons look these up.
  auto need = [&](bool ok, const std::string& what) {
    if (!ok) throw Fault{"content: " + path + ": " + what};
  };
  need(std::count_if(d.Tools.begin(), d.Tools.end(), [](auto& t) { return t.ToolType == TType::WaterCapacity; }) == 1,
       "the catalogue needs exactly one WaterCapacity record (the water tank)");
  // The name and the kind do not always match in wording: "PetStainRemoval" has to be of kind
  // PetStainSpotter. Names are known to be unique by now, so the first match is the only one.
  for (auto [name, kind] : {std::pair{"MothCleaner", TType::MothCleaner},
                            {"Mud Stain Removal", TType::MudStainRemoval},
                            {"PetStainRemoval", TType::PetStainSpotter},
                            {"DeodrentBottle", TType::Deodorant}}) {
    auto it = std::find_if(d.Tools.begin(), d.Tools.end(), [&](auto& t) { return t.ToolName == name; });
    // Has to stay ahead of the kind check: it throws when the name is absent, so the next
    // statement never reads through end().
    need(it != d.Tools.end(),
         std::string("no tool is named ") + Quote(name) + "; the tool panel sells it by that name");
    need(it->ToolType == kind, std::string("the tool named ") + Quote(name) + " must be of kind " + TTypeName(kind));
  }
}

// A rug's position in the list is its identity: ReadHouses ties house i to rug i, so reordering
// rugs.json moves rugs to other houses.
void ReadRugs(const std::string& dir, GameData& d) {
  std::string path;
  json root = ReadJson(dir, "rugs.json", path);
  const json& list = RootList(root, path, "rugs");
  if (list.empty()) throw Fault{"content: " + path + ": the rug list is empty"};
  for (size_t i = 0; i < list.size(); ++i) {
    Entry e(path, "rug " + std::to_string(i), list[i]);
    RugData r = ReadRug(e, path);
    if (r.Profile == "TutorialRugScript") e.Fail("the tutorial profile belongs to \"tutorial\", not to the rug list");
    d.Rugs.push_back(std::move(r));
  }
  // Ten profiles remain besides the tutorial's, so a list of fewer than ten rugs cannot pass.
  for (const std::string& p : ProfileNames())
    if (p != "TutorialRugScript" &&
        std::none_of(d.Rugs.begin(), d.Rugs.end(), [&](const RugData& r) { return r.Profile == p; }))
      throw Fault{"content: " + path + ": no rug uses the profile " + p + "; every profile needs at least one rug"};
  if (!root.contains("tutorial")) throw Fault{"content: " + path + ": missing field 'tutorial' (the tutorial rug)"};
  // ReadRug relabels this entry, so the two faults below it also show the tutorial rug's name.
  Entry t(path, "tutorial", root.at("tutorial"));
  d.TutorialRug = ReadRug(t, path);
  if (d.TutorialRug.Profile != "TutorialRugScript") t.Fail("the tutorial rug must use the profile TutorialRugScript");
  // Comparing the vectors checks order, length and repeats together; the same kinds in another
  // order are refused.
  if (d.TutorialRug.ALLToolRequiredToCleanCarpet != TutorialRequiredTools()) {
    std::string want;
    for (TType k : TutorialRequiredTools()) want += std::string(want.empty() ? "" : ", ") + TTypeName(k);
    t.Fail("'ALLToolRequiredToCleanCarpet' must be " + want + " in this order; the gameplay tutorial follows it");
  }
}

// Needs d.Rugs filled. An empty house list has no check of its own: it fails the count at the end,
// because the rug list is never empty.
void ReadHouses(const std::string& dir, GameData& d) {
  std::string path;
  json root = ReadJson(dir, "houses.json", path);
  const json& list = RootList(root, path, "houses");
  for (size_t i = 0; i < list.size(); ++i) {
    Entry e(path, "house " + std::to_string(i), list[i]);
    e.Only({"HouseName", "HouseIndex", "RequiredLevel"});
    HouseData h;
    h.HouseName = e.Str("HouseName");
    e.Relabel(e.Label() + " (" + Quote(h.HouseName) + ")");
    h.HouseIndex = e.Int("HouseIndex", 0);
    // The third house must carry index 2. Moving a house in the file without renumbering is
    // therefore caught, and the indexes cannot repeat.
    if (h.HouseIndex != static_cast<int>(i))
      e.Fail("'HouseIndex' is " + std::to_string(h.HouseIndex) + " but the house stands at position " +
             std::to_string(i) + "; the index picks its rug and its saved flag");
    h.RequiredLevel = e.Int("RequiredLevel", 0, 100000);
    d.Houses.push_back(h);
  }
  if (d.Houses.size() != d.Rugs.size())
    throw Fault{"content: " + path + ": the house list has " + std::to_string(d.Houses.size()) +
                " houses but rugs.json has " + std::to_string(d.Rugs.size()) + " rugs; each rug position is one house"};
}

// Here the whole file is a single entry, not a list. Needs d.Rugs for the check of the task tools.
void ReadStart(const std::string& dir, GameData& d) {
  std::string path;
  json root = ReadJson(dir, "start.json", path);
  Entry e(path, "start values", root);
  e.Only({"ResetData", "Coins", "Gems", "WaterCapacity", "AvailableWaterCapacity", "TasksToolsList", "CoinPrefab",
          "baseEXP", "multiplier", "maxLevel"});
  StartData& s = d.Start;
  s.ResetData = e.Int("ResetData", 0);
  s.Coins = e.Int("Coins", 0);
  s.Gems = e.Int("Gems", 0);
  s.WaterCapacity = e.Int("WaterCapacity", 1, 2000);
  // Narrower than the range above: 500 passes the range but is no tank size, so it fails here.
  if (s.WaterCapacity != 10 && s.WaterCapacity != 100 && s.WaterCapacity != 1000 && s.WaterCapacity != 2000)
    e.Fail("'WaterCapacity' is " + std::to_string(s.WaterCapacity) +
           "; the shop's tank comes in 10, 100, 1000 or 2000 litres");
  // The upper limit is the capacity read just before, so a start with 150 litres in a tank of 100
  // is refused.
  s.AvailableWaterCapacity = e.Float("AvailableWaterCapacity", 0, s.WaterCapacity);
  s.TasksToolsList = e.Kinds("TasksToolsList", true);
  s.CoinPrefab = e.Str("CoinPrefab");
  s.baseEXP = e.Int("baseEXP", 1, 1000000);
  // Below 1 the requirement would shrink level by level until one gain never ends.
  s.multiplier = e.Float("multiplier", 1.0, 10.0);
  s.maxLevel = e.Int("maxLevel", 1, 1000);
  for (size_t i = 0; i < s.TasksToolsList.size(); ++i) {
    TType k = s.TasksToolsList[i];
    // Looks only at the listed rugs. A kind that the tutorial rug alone requires does not count.
    bool required = std::any_of(d.Rugs.begin(), d.Rugs.end(), [&](const RugData& r) {
      auto& list = r.ALLToolRequiredToCleanCarpet;
      return std::find(list.begin(), list.end(), k) != list.end();
    });
    if (!required)
      e.Fail("TasksToolsList[" + std::to_string(i) + "] is " + TTypeName(k) +
             ", which no rug requires, so its tool task could never be done");
  }
}

// Facts that span files: every kind a rug needs is in the catalogue, and the tutorial can
// be played from the starting state.
void CrossCheck(GameData& d) {
  // Asks only that a tool of the kind exists in the catalogue; it may be locked at the start. The
  // tutorial rug is passed in separately because it is not part of d.Rugs.
  auto check = [&](const RugData& r, const std::string& label) {
    for (TType k : r.ALLToolRequiredToCleanCarpet)
      if (std::none_of(d.Tools.begin(), d.Tools.end(), [&](const ToolClen& t) { return t.ToolType == k; }))
        throw Fault{"content: " + d.Dir + "/rugs.json: " + label + " (" + Quote(r.CarpetName) + "): requires " +
                    TTypeName(k) + ", but tools.json has no tool of that kind"};
  };
  for (size_t i = 0; i < d.Rugs.size(); ++i) check(d.Rugs[i], "rug " + std::to_string(i));
  check(d.TutorialRug, "tutorial");

  const std::string tools = "content: " + d.Dir + "/tools.json: ";
  // Points into d.Tools, which must not grow or shrink while these are in use. The loop keeps
  // catalogue order, so soaps[5] is the sixth Soap tool, however many other tools stand between
  // them.
  std::vector<const ToolClen*> soaps;
  for (const ToolClen& t : d.Tools)
    if (t._baseToolType == BaseToolType::Soap) soaps.push_back(&t);
  // The tutorial buys the sixth entry of the shop's soap tab and then uses it on the mud.
  if (soaps.size() < 6 || soaps[5]->ToolType != TType::MudStainRemoval)
    throw Fault{tools +
                "the sixth Soap tool (index 5 of the Soap family) must be the MudStainRemoval the tutorial buys"};
  if (soaps[5]->ToolUnlocked == 1)
    throw Fault{tools + "tool " + Quote(soaps[5]->ToolName) + " must not be owned at the start; the tutorial buys it"};
  // Coins equal to the price are enough.
  if (soaps[5]->ToolPrice > d.Start.Coins)
    throw Fault{"content: " + d.Dir + "/start.json: start values: 'Coins' (" + std::to_string(d.Start.Coins) +
                ") cannot pay for " + Quote(soaps[5]->ToolName) + " (" + std::to_string(soaps[5]->ToolPrice) +
                "), which the tutorial buys"};
  // Stricter than the check above: the tool must also be owned from the start. MudStainRemoval is
  // skipped because the tutorial buys it. Repeated kinds are simply tested again.
  for (TType k : TutorialRequiredTools()) {
    if (k == TType::MudStainRemoval) continue;
    if (std::none_of(d.Tools.begin(), d.Tools.end(),
                     [&](const ToolClen& t) { return t.ToolType == k && t.ToolUnlocked == 1; }))
      throw Fault{tools + "no " + TTypeName(k) + " tool is owned at the start, but the tutorial rug needs one"};
  }
}
}  // namespace

// Built on the first call and kept until the program ends, so the reference stays good. A new name
// here also needs a rug in rugs.json, and its stain lists, if it has any, in the two functions
// below.
const std::vector<std::string>& ProfileNames() {
  static const std::vector<std::string> names = {
      "AbandonedWarehouse",       "AntiqueShopScript", "DesignerStudioScript", "DogKennelCarpetScript",
      "FamilyAtticCarpetScript",  "ForestClearing",    "MountainCabin",        "RecordingStudioScript",
      "WrestlingArenaLockerRoom", "LocalPubScript",    "TutorialRugScript"};
  return names;
}

// The stain lists a rug of this profile may fill; a profile that is not in the map has none. The
// names are exact keys: DesignerStudioScript uses CoffeStainsColliders and RecordingStudioScript
// uses CoffeeStainsColliders, and the two are not interchangeable.
std::vector<std::string> StainListsOf(const std::string& profile) {
  static const std::map<std::string, std::vector<std::string>> lists = {
      {"AntiqueShopScript", {"GreaseStainsColliders"}},
      {"DesignerStudioScript", {"GlueSpillsStainsColliders", "CoffeStainsColliders"}},
      {"DogKennelCarpetScript", {"DogStainsColliders", "MudStainsColliders"}},
      {"ForestClearing", {"FishGutsStainsColliders", "MudStainsColliders"}},
      {"MountainCabin", {"MudStainsColliders"}},
      {"RecordingStudioScript", {"CoffeeStainsColliders", "MakeUpStainsColliders"}},
      {"WrestlingArenaLockerRoom", {"FootstepStainsColliders", "sweatStainsColliders"}},
      {"LocalPubScript", {"BearSpillsStainsColliders"}},
      {"TutorialRugScript", {"MudStainsColliders"}}};
  auto it = lists.find(profile);
  return it == lists.end() ? std::vector<std::string>{} : it->second;
}

// The lists that must hold at least one patch. Each one also has to appear under the same profile
// in StainListsOf; otherwise ReadLook would demand a list that it refuses to accept.
std::vector<std::string> StainListsUsedBy(const std::string& profile) {
  // The lists the layer rules narrow the measured zones to; the others are scenery.
  static const std::map<std::string, std::vector<std::string>> used = {
      {"DesignerStudioScript", {"GlueSpillsStainsColliders", "CoffeStainsColliders"}},
      {"DogKennelCarpetScript", {"DogStainsColliders", "MudStainsColliders"}},
      {"ForestClearing", {"MudStainsColliders"}},
      {"MountainCabin", {"MudStainsColliders"}},
      {"RecordingStudioScript", {"CoffeeStainsColliders", "MakeUpStainsColliders"}},
      {"WrestlingArenaLockerRoom", {"sweatStainsColliders"}},
      {"LocalPubScript", {"BearSpillsStainsColliders"}},
      {"TutorialRugScript", {"MudStainsColliders"}}};
  auto it = used.find(profile);
  return it == used.end() ? std::vector<std::string>{} : it->second;
}

// ReadRugs compares the tutorial rug with this exact sequence of nine, so changing it means
// changing the rug's tools and hints in rugs.json as well.
const std::vector<TType>& TutorialRequiredTools() {
  static const std::vector<TType> list = {TType::DustRemoval, TType::Shampoo,   TType::Brush,
                                          TType::WaterPipe,   TType::Wiper,     TType::MudStainRemoval,
                                          TType::Brush,       TType::WaterPipe, TType::Wiper};
  return list;
}

// Gives either the data with an empty message, or no data and the first fault found. It does not
// touch the current data; the caller installs the result with SetLoaded.
LoadResult LoadGameData(const std::string& dir) {
  GameData d;
  d.Dir = dir;
  try {
    ReadTools(dir, d);
    ReadRugs(dir, d);
    ReadHouses(dir, d);
    ReadStart(dir, d);
    CrossCheck(d);
  } catch (const Fault& f) {
    return {std::nullopt, f.Message};
  } catch (const std::exception& e) {
    // A value of the wrong shape deep inside nlohmann; still name the folder.
    return {std::nullopt, "content: " + dir + ": " + e.what()};
  }
  return {std::move(d), ""};
}

// Tries the installed folder first, then the source folder in builds that define it. The folders
// tried are listed in Looked whether or not they held data, and Dir is set only when one did.
ContentPlace FindContentDir() {
  namespace fs = std::filesystem;
  ContentPlace place;
  // tools.json alone stands for the whole set; other missing files are reported by LoadGameData.
  // The error_code overload keeps an unreadable folder from throwing.
  auto holdsData = [](const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "tools.json", ec);
  };
  const fs::path programDir = rw::ProgramDir();
  // With an empty program folder the path below would become relative to the working directory, so
  // the step is skipped.
  if (!programDir.empty()) {
    // A program in /opt/game/bin looks in /opt/game/share/rugwright. The ".." is removed from the
    // text only, without following links on disk.
    const fs::path installed = (programDir / ".." / "share" / "rugwright").lexically_normal();
    place.Looked.push_back(installed.string());
    if (holdsData(installed)) {
      place.Dir = installed.string();
      place.How = "beside the executable";
      return place;
    }
  }
#if defined(RW_SOURCE_DATA_DIR) && defined(RW_BUILD_TREE)
  // Applies only when the program runs from inside the build tree, so a copy started elsewhere
  // does not pick up the source data.
  if (rw::IsInsideFolder(programDir, RW_BUILD_TREE)) {
    place.Looked.push_back(RW_SOURCE_DATA_DIR);
    if (holdsData(RW_SOURCE_DATA_DIR)) {
      place.Dir = RW_SOURCE_DATA_DIR;
      place.How = "the source tree";
    }
  }
#endif
  return place;
}

// Searches again on every call and drops the list of folders tried; use FindContentDir when a
// message needs it.
std::string DefaultContentDir() { return FindContentDir().Dir; }

namespace {
// The one place the current data lives, empty until SetLoaded. As a local static it is built on
// first use, so it does not depend on the order in which other globals start. There is no lock
// around it.
std::optional<GameData>& Current() {
  static std::optional<GameData> data;
  return data;
}
}  // namespace

// Before anything is installed this gives a GameData with empty lists, so callers need no null
// check; HasLoaded tells the two cases apart.
const GameData& Loaded() {
  static const GameData empty;
  return Current() ? *Current() : empty;
}
bool HasLoaded() { return Current().has_value(); }
// Replaces the whole set, so references to tools or rugs taken from Loaded earlier must not be
// used afterwards. Taken by value so that the caller can move its result in.
void SetLoaded(GameData data) { Current() = std::move(data); }

}  // namespace content
