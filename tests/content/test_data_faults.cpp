// A broken set-up file is refused with one message that names the file, the entry and
// what is wrong; nothing is defaulted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/GameData.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A file that is missing or malformed makes parse throw, which fails the test. The ordered type
// keeps the keys in file order, so a file written back differs from the shipped one only by the
// edit and its layout.
ordered_json Read(const fs::path& p) {
  std::ifstream in(p);
  return ordered_json::parse(in);
}
// The temporary stream is closed at the end of the statement, so the file is complete before
// LoadGameData opens it.
void Write(const fs::path& p, const ordered_json& j) { std::ofstream(p) << j.dump(2); }

// One way to spoil a shipped file. Break edits the parsed JSON in place; Name also becomes part of
// the test's name and of its folder.
struct Fault {
  const char* Name;
  const char* File;
  std::function<void(ordered_json&)> Break;
  const char* Message;  // must appear in the error
};

// Each fault works on its own fresh copy of the set-up folder, so faults cannot mix and tests can
// run side by side.
class DataFaults : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    Dir = fs::path(RW_TEST_WORK_DIR) / (std::string("faults-") + GetParam().Name);
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    for (auto& f : fs::directory_iterator(content::DefaultContentDir())) fs::copy(f.path(), Dir / f.path().filename());
  }
  fs::path Dir;
};

TEST_P(DataFaults, NamesTheFileTheEntryAndTheFault) {
  const Fault& f = GetParam();
  ordered_json j = Read(Dir / f.File);
  // The other files and entries keep their shipped values, so the refusal has to come from this
  // one edit.
  f.Break(j);
  Write(Dir / f.File, j);
  content::LoadResult r = content::LoadGameData(Dir.string());
  ASSERT_FALSE(r.Data) << "a broken " << f.File << " was accepted";
  EXPECT_NE(r.Error.find(std::string(f.File)), std::string::npos) << r.Error;
  EXPECT_NE(r.Error.find(f.Message), std::string::npos) << r.Error;
}

// Entries are picked by position and the messages quote their names and counts, so reordering or
// renaming entries in the shipped files means updating this table. For example, tools[12] has to
// be the Horsehair Brush, and rugs[3] has to need five tool kinds, since removing one of its hints
// leaves 4 against 5.
const Fault Faults[] = {
    {"unknown_kind", "tools.json", [](auto& j) { j["tools"][12]["ToolType"] = "Brushh"; },
     "tool 12 (\"Horsehair Brush\"): unknown kind \"Brushh\" in ToolType"},
    {"unknown_family", "tools.json", [](auto& j) { j["tools"][2]["baseToolType"] = "Broom"; },
     "tool 2 (\"Scrub Brush\"): unknown family \"Broom\""},
    {"duplicate_id", "tools.json", [](auto& j) { j["tools"][7]["ToolID"] = 6; },
     "tool 7 (\"Shop Vacuum\"): duplicate ToolID 6 (tool 6 \"Jet Spray\" has it already)"},
    {"missing_field", "tools.json", [](auto& j) { j["tools"][5].erase("ToolPrice"); },
     "tool 5 (\"Rotary Machine\"): missing field 'ToolPrice'"},
    {"wrong_type", "tools.json", [](auto& j) { j["tools"][5]["ToolPrice"] = "cheap"; },
     "'ToolPrice' must be a whole number, not \"cheap\""},
    {"misspelt_field", "tools.json", [](auto& j) { j["tools"][9]["Description"] = "typo"; },
     "tool 9 (\"Straw Dust Brush\"): unknown field 'Description'"},
    {"consumable_renamed", "tools.json", [](auto& j) { j["tools"][26]["ToolName"] = "Mud Remover"; },
     "no tool is named \"Mud Stain Removal\""},
    {"mud_remover_owned", "tools.json", [](auto& j) { j["tools"][26]["ToolUnlocked"] = 1; },
     "must not be owned at the start"},
    {"hints_too_short", "rugs.json", [](auto& j) { j["rugs"][3]["ThisCarpetHints"].erase(0); },
     "rug 3 (\"Antique Dealer's Kilim\"): 'ThisCarpetHints' has 4 hints but 'ALLToolRequiredToCleanCarpet' has 5"},
    {"rug_unknown_kind", "rugs.json", [](auto& j) { j["rugs"][0]["ALLToolRequiredToCleanCarpet"][1] = "Shampo"; },
     "rug 0 (\"Grandma's Attic Runner\"): unknown kind \"Shampo\" in ALLToolRequiredToCleanCarpet[1]"},
    {"unknown_profile", "rugs.json", [](auto& j) { j["rugs"][4]["profile"] = "NightClub"; },
     "rug 4: unknown profile \"NightClub\""},
    {"empty_used_stains", "rugs.json",
     [](auto& j) { j["rugs"][1]["look"]["stains"]["MudStainsColliders"] = ordered_json::array(); },
     "rug 1 (\"Cabin Hearth Rug\"): look: stains.MudStainsColliders is empty"},
    {"stain_off_rug", "rugs.json",
     [](auto& j) {
       j["rugs"][1]["look"]["stains"]["MudStainsColliders"][0] = {0.9, 0.1, 0.3, 0.1};
     },
     "does not lie on the rug"},
    {"short_palette", "rugs.json", [](auto& j) { j["rugs"][2]["look"]["palette"] = {"#ffffff"}; },
     "'palette' has 1 colours; a rug needs 2 to 6"},
    {"tutorial_changed", "rugs.json", [](auto& j) { j["tutorial"]["ALLToolRequiredToCleanCarpet"][2] = "ModernBroom"; },
     "tutorial (\"First Day Welcome Mat\"): 'ALLToolRequiredToCleanCarpet' must be DustRemoval, Shampoo, Brush"},
    {"profile_without_rug", "rugs.json", [](auto& j) { j["rugs"][9]["profile"] = "FamilyAtticCarpetScript"; },
     "no rug uses the profile AbandonedWarehouse"},
    {"house_missing", "houses.json", [](auto& j) { j["houses"].erase(9); },
     "the house list has 9 houses but rugs.json has 10 rugs"},
    {"house_level_below_zero", "houses.json", [](auto& j) { j["houses"][3]["RequiredLevel"] = -1; },
     "house 3 (\"Oduya Antiques\"): 'RequiredLevel' is -1, outside 0 to 100000"},
    {"house_index", "houses.json", [](auto& j) { j["houses"][4]["HouseIndex"] = 5; },
     "house 4 (\"Bluebird Studios\"): 'HouseIndex' is 5 but the house stands at position 4"},
    {"task_kind_unused", "start.json", [](auto& j) { j["TasksToolsList"][2] = "CRBR2Clean2"; },
     "TasksToolsList[2] is CRBR2Clean2, which no rug requires"},
    {"start_missing_field", "start.json", [](auto& j) { j.erase("ResetData"); }, "missing field 'ResetData'"},
    {"multiplier_below_one", "start.json", [](auto& j) { j["multiplier"] = 0.9; },
     "'multiplier' is 0.9, outside 1 to 10"},
    {"odd_tank", "start.json", [](auto& j) { j["WaterCapacity"] = 150; },
     "'WaterCapacity' is 150; the shop's tank comes in 10, 100, 1000 or 2000 litres"},
    {"too_poor_for_tutorial", "start.json", [](auto& j) { j["Coins"] = 10; }, "cannot pay for \"Mud Stain Removal\""},
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name and needs each to
// be unique, so the rows' Name values follow that rule.
INSTANTIATE_TEST_SUITE_P(Broken, DataFaults, ::testing::ValuesIn(Faults),
                         [](const auto& p) { return std::string(p.param.Name); });

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    Dir = fs::path(RW_TEST_WORK_DIR) /
          (std::string("files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run left, since fs::copy throws on a file that is already there.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    for (auto& f : fs::directory_iterator(content::DefaultContentDir())) fs::copy(f.path(), Dir / f.path().filename());
  }
  fs::path Dir;
};

TEST_F(DataFiles, NotJsonAtAllIsRefusedWithTheFileName) {
  // Opening for output empties the file, and the text breaks off inside an object, so no complete
  // JSON value is left.
  std::ofstream(Dir / "rugs.json") << "{ \"rugs\": [ {\"profile\": ";
  auto r = content::LoadGameData(Dir.string());
  ASSERT_FALSE(r.Data);
  EXPECT_NE(r.Error.find("rugs.json: not valid JSON"), std::string::npos) << r.Error;
}

TEST_F(DataFiles, AMissingFileIsNamed) {
  fs::remove(Dir / "start.json");
  auto r = content::LoadGameData(Dir.string());
  ASSERT_FALSE(r.Data);
  EXPECT_NE(r.Error.find("start.json: cannot be read"), std::string::npos) << r.Error;
}

TEST_F(DataFiles, ACopyLoadsLikeTheOriginalAndCommentsAreAllowed) {
  std::string text;
  {
    // The inner block closes this stream before the same file is emptied and rewritten below.
    std::ifstream in(Dir / "start.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Standard JSON has no comments, so this loads only if the loader lets them through.
  std::ofstream(Dir / "start.json") << "// starting values, tuned for the first week\n" << text;
  auto r = content::LoadGameData(Dir.string());
  ASSERT_TRUE(r.Data) << r.Error;
  EXPECT_EQ(r.Data->Tools.size(), 38u);
  EXPECT_EQ(r.Data->Start.Coins, 500);
}

// Nesting past any real file's depth is refused at parse time (printing or freeing a value
// 70,000 levels deep would overflow the stack), and an error quotes only a bad value's start.
TEST_F(DataFiles, DeepNestingAndHugeValuesGiveABoundedError) {
  // Break works on text, not on parsed JSON, because the nested arrays have to reach the loader
  // without being built as a value here.
  struct Case {
    const char* Name;
    const char* File;
    std::function<std::string(const std::string&)> Break;  // the file's text, broken
    const char* Message;
  };
  // Well-formed JSON, 70000 arrays one inside the other, so its brackets match and the depth is
  // what gets it refused.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  const Case cases[] = {
      {"deep file", "tools.json", [&](const std::string&) { return deep; }, "nests deeper than 64 levels"},
      {"deep value", "start.json",
       [&](const std::string& t) {
         ordered_json j = ordered_json::parse(t);
         j["Coins"] = "@";
         std::string out = j.dump();
         // The placeholder is dumped as three characters, quotes included, and they are swapped
         // for the raw arrays. If the text held no such string, find would return npos and replace
         // would throw.
         out.replace(out.find("\"@\""), 3, deep);
         return out;
       },
       "nests deeper than 64 levels"},
      {"huge bad value", "start.json",
       [&](const std::string& t) {
         ordered_json j = ordered_json::parse(t);
         // 20 << 20 is 20,971,520 characters, which the message must not repeat in full.
         j["Coins"] = std::string(20 << 20, 'c');
         return j.dump();
       },
       "'Coins' must be a whole number"},
      {"64 levels are fine until the field is read", "start.json",
       [&](const std::string& t) {
         ordered_json j = ordered_json::parse(t);
         j["Coins"] = "@";
         std::string out = j.dump();
         // 62 arrays inside the root object nest 63 deep, under the limit of 64, so the parser
         // lets them pass and the field's type check refuses them.
         out.replace(out.find("\"@\""), 3, std::string(62, '[') + std::string(62, ']'));
         return out;
       },
       "'Coins' must be a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string text;
    {
      // Reads the shipped file, not the one in Dir, which the case before may have spoilt.
      std::ifstream in(content::DefaultContentDir() + "/" + c.File);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Puts back what the case before changed; without overwrite_existing the copy would throw, as
    // the files are already there.
    for (auto& f : fs::directory_iterator(content::DefaultContentDir())) fs::copy(f.path(), Dir / f.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(Dir / c.File, std::ios::trunc) << c.Break(text);
    auto r = content::LoadGameData(Dir.string());
    // Not fatal, so the remaining cases still run.
    EXPECT_FALSE(r.Data);
    EXPECT_NE(r.Error.find(c.Message), std::string::npos) << r.Error.substr(0, 400);
    EXPECT_LT(r.Error.size(), 1000u);
  }
}

TEST_F(DataFiles, AToolAddedAtTheEndIsAccepted) {
  ordered_json j = Read(Dir / "tools.json");
  // A full copy of a valid entry, so only the fields changed below need to be right. 38 is a new
  // ID and also the new entry's position, since 38 tools are shipped; a repeated ID would be
  // refused.
  ordered_json extra = j["tools"][2];
  extra["ToolID"] = 38;
  extra["ToolName"] = "Badger Brush";
  extra["OwnedAmount"] = 4;
  j["tools"].push_back(extra);
  Write(Dir / "tools.json", j);
  auto r = content::LoadGameData(Dir.string());
  ASSERT_TRUE(r.Data) << r.Error;
  ASSERT_EQ(r.Data->Tools.size(), 39u);
  EXPECT_EQ(r.Data->Tools[38].ToolName, "Badger Brush");
  EXPECT_EQ(r.Data->Tools[38].OwnedAmount, 4);
}

}  // namespace
