// The shipped set-up data holds the facts the rest of the game is built on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "content/GameData.h"
#include "game/player/ToolNames.h"

namespace {

// Loads the content once for the whole suite and lets each test read the same object through D.
// The tests treat it as read-only, since a changed record would stay changed for the tests that
// run later in the same process.
class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The result carries either data or an error text. ASSERT_TRUE returns from this function when
    // there is no data, so the dereference below never reaches an empty result.
    auto r = content::LoadGameData(content::DefaultContentDir());
    ASSERT_TRUE(r.Data) << r.Error;
    // The data is moved to the heap because r ends with this function. D owns it until
    // TearDownTestSuite deletes it.
    D = new content::GameData(std::move(*r.Data));
  }
  static void TearDownTestSuite() { delete D; }
  // Looks a tool up by position, which equals its ToolID only because the catalogue test below
  // holds the two together. With at(), an id past the end throws instead of reading outside the
  // vector.
  static const ToolClen& T(int id) { return D->Tools.at(static_cast<size_t>(id)); }
  static content::GameData* D;
};
content::GameData* ShippedData::D = nullptr;

TEST_F(ShippedData, CatalogueHas38ToolsNumberedInOrder) {
  ASSERT_EQ(D->Tools.size(), 38u);
  // Position and ToolID must agree, as T(id) and the id lists in these tests index the vector
  // directly.
  for (size_t i = 0; i < D->Tools.size(); ++i) EXPECT_EQ(D->Tools[i].ToolID, static_cast<int>(i));
  std::set<TType> kinds;
  for (auto& t : D->Tools) kinds.insert(t.ToolType);
  // The set drops repeated kinds, so a kind that two records share counts once and cannot hide one
  // that has no record.
  EXPECT_EQ(kinds.size(), static_cast<size_t>(TTypeCount)) << "every tool kind has a record";
}

TEST_F(ShippedData, IdentifiersMatchTheSessionScreensStockLines) {
  EXPECT_EQ(T(0).ToolType, TType::WaterPipe);
  EXPECT_EQ(T(6).ToolType, TType::JetSpray);
  for (int id : {0, 6}) EXPECT_EQ(T(id)._baseToolType, BaseToolType::Water) << id;
  for (int id : {1, 4}) EXPECT_EQ(T(id)._baseToolType, BaseToolType::Soap) << id;
  EXPECT_EQ(T(1).ToolType, TType::WhiteSoap);
  EXPECT_EQ(T(4).ToolType, TType::BlueSoap);
  EXPECT_EQ(T(27).ToolType, TType::Shampoo);
  EXPECT_EQ(T(30).ToolType, TType::DelicateSoap);
  EXPECT_EQ(T(33).ToolType, TType::FabricSafeSolvent);
  const std::set<TType> bottles = {TType::MothCleaner,        TType::PetStainSpotter, TType::Deodorant,
                                   TType::MudStainRemoval,    TType::SolventSpotter,  TType::MildewSpotter,
                                   TType::CoffeeStainSpotter, TType::ProteinSpotter,  TType::ScotchGuard,
                                   TType::VictoryMusk,        TType::SweatFighting};
  // From 23 upwards the list leaves out 27, 30, 33 and 35, whose kinds are pinned one by one in
  // this test. The check is membership in the set, so two bottles may trade ids without failing
  // here.
  for (int id : {23, 24, 25, 26, 28, 29, 31, 32, 34, 36, 37})
    EXPECT_TRUE(bottles.count(T(id).ToolType)) << id << " should be a spray bottle, is " << TTypeName(T(id).ToolType);
  const std::set<TType> durable = {TType::Brush,         TType::Wiper,      TType::ModernBroom, TType::PlasticSqueegy,
                                   TType::MetalSqueegee, TType::HandVacuum, TType::CRBR2Clean2};
  for (int id : {2, 3, 10, 11, 13, 15, 35}) {
    EXPECT_TRUE(durable.count(T(id).ToolType)) << id;
    EXPECT_NE(T(id)._baseToolType, BaseToolType::Soap) << id << " has no stock to use up";
  }
  EXPECT_EQ(T(35).ToolType, TType::CRBR2Clean2);
  EXPECT_EQ(T(5).ToolType, TType::RotatoryMachine);
  EXPECT_EQ(T(7).ToolType, TType::Vacuum);
}

TEST_F(ShippedData, FamiliesAndStartingStateLetTheTutorialBePlayed) {
  // Gives a copy of the first record of a kind. It relies on each kind having a record, which the
  // catalogue test checks.
  auto byKind = [](TType k) {
    return *std::find_if(D->Tools.begin(), D->Tools.end(), [&](auto& t) { return t.ToolType == k; });
  };
  EXPECT_EQ(byKind(TType::DustRemoval)._baseToolType, BaseToolType::Scrub);
  EXPECT_EQ(byKind(TType::Shampoo)._baseToolType, BaseToolType::Soap);
  // The pointers keep catalogue order, so soaps[5] is the sixth soap record by ToolID. Inserting
  // or moving a soap before it changes which tool the next checks look at.
  std::vector<const ToolClen*> soaps;
  for (auto& t : D->Tools)
    if (t._baseToolType == BaseToolType::Soap) soaps.push_back(&t);
  // Fatal on purpose: with fewer than six soaps the index below would read past the end.
  ASSERT_GE(soaps.size(), 6u);
  EXPECT_EQ(soaps[5]->ToolType, TType::MudStainRemoval);
  EXPECT_EQ(soaps[5]->ToolUnlocked, 0);
  // The tutorial rug asks for this tool while it starts locked, so the starting coins must cover
  // its price.
  EXPECT_LE(soaps[5]->ToolPrice, D->Start.Coins);
  // These five kinds, with the mud stain remover above, are the distinct tools in the tutorial
  // rug's list. They must be owned from the start.
  for (TType k : {TType::DustRemoval, TType::Shampoo, TType::Brush, TType::WaterPipe, TType::Wiper})
    EXPECT_EQ(byKind(k).ToolUnlocked, 1) << TTypeName(k);
  // Some bottles are not soap: their stock is locked at 0 but never used up per use.
  EXPECT_TRUE(std::any_of(D->Tools.begin() + 23, D->Tools.end(), [](auto& t) {
    // Leaving out these four ids from 23 to 37 keeps the eleven spray bottles, and at least one of
    // them must lie outside the soap family.
    return t.ToolID != 27 && t.ToolID != 30 && t.ToolID != 33 && t.ToolID != 35 &&
           t._baseToolType != BaseToolType::Soap;
  }));
  // The tank is no tool: never in a session's tool list.
  EXPECT_EQ(byKind(TType::WaterCapacity).ToolUnlocked, 0);
}

TEST_F(ShippedData, ConsumablesCarryTheNamesTheToolPanelSellsThemBy) {
  const std::pair<const char*, TType> names[] = {{"MothCleaner", TType::MothCleaner},
                                                 {"Mud Stain Removal", TType::MudStainRemoval},
                                                 {"PetStainRemoval", TType::PetStainSpotter},
                                                 {"DeodrentBottle", TType::Deodorant}};
  for (auto [name, kind] : names) {
    // The match is exact, so case and spaces count: "Mud Stain Removal" has spaces and
    // "MothCleaner" has none. Tidying a spelling in the data breaks the lookup.
    auto it = std::find_if(D->Tools.begin(), D->Tools.end(), [&](auto& t) { return t.ToolName == name; });
    ASSERT_NE(it, D->Tools.end()) << name;
    EXPECT_EQ(it->ToolType, kind) << name;
  }
}

TEST_F(ShippedData, RugsCoverEveryProfileAndEachHouse) {
  EXPECT_EQ(D->Rugs.size(), 10u);
  std::set<std::string> profiles;
  for (auto& r : D->Rugs) profiles.insert(r.Profile);
  // Ten rugs with ten distinct profiles means that no two rugs share one.
  EXPECT_EQ(profiles.size(), 10u);
  // The tutorial rug is held apart in D->TutorialRug, so its profile must not turn up among the
  // city's rugs.
  EXPECT_FALSE(profiles.count("TutorialRugScript"));
  EXPECT_EQ(D->Houses.size(), D->Rugs.size());
  for (auto& r : D->Rugs) {
    // Hints and required tools run in parallel, one hint for each entry, repeated tools included.
    EXPECT_EQ(r.ThisCarpetHints.size(), r.ALLToolRequiredToCleanCarpet.size()) << r.CarpetName;
    EXPECT_GT(r.coins, 0) << r.CarpetName;
    EXPECT_GT(r.ExpGainedFromCity, 0) << r.CarpetName;
    EXPECT_GT(r.ExpGainedFromCustomers, 0) << r.CarpetName;
    EXPECT_NE(r.CarpetDefectDescription.find(','), std::string::npos) << r.CarpetName;
    // A list name missing from the rug's look makes at() throw, which fails the test just as an
    // empty list does.
    for (auto& list : content::StainListsUsedBy(r.Profile))
      EXPECT_FALSE(r.Look.Stains.at(list).empty()) << r.CarpetName << " " << list;
  }
  EXPECT_EQ(D->TutorialRug.Profile, "TutorialRugScript");
  // Order and repeats both matter here: brush, water pipe and wiper come a second time after the
  // mud stain remover.
  EXPECT_EQ(D->TutorialRug.ALLToolRequiredToCleanCarpet,
            (std::vector<TType>{TType::DustRemoval, TType::Shampoo, TType::Brush, TType::WaterPipe, TType::Wiper,
                                TType::MudStainRemoval, TType::Brush, TType::WaterPipe, TType::Wiper}));
  // Starting at -1 lets a first house at level 0 pass. Equal neighbours pass too, so two houses
  // may open at the same level.
  int previous = -1;
  for (auto& h : D->Houses) {
    EXPECT_GE(h.RequiredLevel, previous) << "houses open in order";
    previous = h.RequiredLevel;
  }
  // A new player has a job in the city; the last house is a goal for the long run.
  ASSERT_FALSE(D->Houses.empty());
  EXPECT_EQ(D->Houses.front().RequiredLevel, 0);
  EXPECT_GE(D->Houses.back().RequiredLevel, 18);
  EXPECT_LE(D->Houses.back().RequiredLevel, 22);
}

// Each layer looks like what removes it: every tool takes the general layer, so a rug
// that asks for a dust tool draws its dry dirt (dust, flour, needles, crumbs) there, and
// the rinse-only layer holds what water flushes out; a stain look sits on the patches a
// rule measures (the campsite's fish guts where its protein spotter is measured).
TEST_F(ShippedData, DirtLooksMatchTheToolsThatCleanThem) {
  const std::set<std::string> dry{"dust", "flour", "needles", "crumbs"};
  // The tutorial rug is checked by the same rules as the city rugs.
  std::vector<const content::RugData*> rugs{&D->TutorialRug};
  for (const auto& r : D->Rugs) rugs.push_back(&r);
  for (const content::RugData* r : rugs) {
    const auto& need = r->ALLToolRequiredToCleanCarpet;
    const bool dustTool = std::any_of(need.begin(), need.end(), [](TType k) {
      return k == TType::DustRemoval || k == TType::HandVacuum || k == TType::Vacuum;
    });
    // Rugs without a dust tool are left out of the whole check, the fishguts rule included.
    if (!dustTool) continue;
    for (const auto& layer : r->Look.Dirt) {
      if (layer.Layer == "DefaultLayer") {
        EXPECT_TRUE(dry.count(layer.Kind)) << r->CarpetName << ": " << layer.Kind;
      }
      if (layer.Layer == "DustRemoval") {
        EXPECT_FALSE(dry.count(layer.Kind)) << r->CarpetName << ": " << layer.Kind;
      }
      if (layer.Kind == "fishguts") {
        EXPECT_EQ(layer.Over, "MudStainsColliders") << r->CarpetName;
      }
    }
  }
}

TEST_F(ShippedData, TaskToolsAreKindsThatRugsRequire) {
  ASSERT_FALSE(D->Start.TasksToolsList.empty());
  for (TType k : D->Start.TasksToolsList) {
    // Searches the city rugs alone, so a kind that just the tutorial rug requires would fail.
    bool needed = std::any_of(D->Rugs.begin(), D->Rugs.end(), [&](auto& r) {
      return std::count(r.ALLToolRequiredToCleanCarpet.begin(), r.ALLToolRequiredToCleanCarpet.end(), k) > 0;
    });
    EXPECT_TRUE(needed) << TTypeName(k);
  }
}

TEST_F(ShippedData, NoTextIsAPlaceholder) {
  std::vector<std::string> texts;
  for (auto& t : D->Tools)
    for (auto* s : {&t.ToolName, &t.Discription, &t.Effectiveness, &t.GenHint, &t.ShopDesc}) texts.push_back(*s);
  auto rugTexts = [&](const content::RugData& r) {
    for (auto* s : {&r.CarpetName, &r.CarpetStory, &r.CarpetDefectDescription, &r.perfectHint, &r.otherHint})
      texts.push_back(*s);
    for (auto& h : r.ThisCarpetHints) texts.push_back(h);
  };
  for (auto& r : D->Rugs) rugTexts(r);
  rugTexts(D->TutorialRug);
  std::set<std::string> seen;
  for (const std::string& s : texts) {
    std::string low = s;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* bad : {"todo", "lorem", "placeholder", "tbd", "xxx", "fixme"})
      EXPECT_EQ(low.find(bad), std::string::npos) << s;
    // Four characters is the shortest text that passes, so an empty field or "n/a" fails.
    EXPECT_GT(s.size(), 3u) << s;
  }
  // insert reports false for a story already in the set, so the second of two equal stories fails
  // and is named. The tutorial's story is not compared.
  for (auto& r : D->Rugs) EXPECT_TRUE(seen.insert(r.CarpetStory).second) << "stories differ: " << r.CarpetName;
}

}  // namespace
