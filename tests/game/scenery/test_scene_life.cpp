// The rug's living bits are laid out once it has landed: debris from its set-up over the
// rug, fringe handles along both short ends. Debris comes from the rug data, where the
// field is optional; a broken entry is refused with a message naming it.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/GameData.h"
#include "content/cleaning/SceneLife.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolTags.h"
#include "game/scenery/RugBones.h"
#include "game/scenery/TriggerRemove.h"
#include "game/tools/ATool.h"
#include "tests/game/scenery/SceneryFixture.h"

using namespace scenerytest;

// Lays out rugs with the builders the content code supplies, then checks the debris and handles
// that appear in the world. A rug gets its scene life while it is being created, and the tests
// step past content::SceneLifeDelay before they look. Further tests follow the debris data itself:
// the shipped rugs are loaded and their tags matched with the tools' models. DebrisData then
// spoils one field in a copy of the content folder and expects the loader to refuse it.
struct Layout : SceneryScene {
  rw::SceneObject* Rug(const std::vector<RugDebris>& debris, float width = 1.2f, float length = 2.0f) {
    content::RugData data;
    data.Look.Width = width;
    data.Look.Length = length;
    data.Look.Debris = debris;
    // The scene life is added inside the creation callback, before the rug is moved to its place.
    // The layout comes later, so it must use the position the rug has by then.
    rw::SceneObject* rug =
        World.CreateObject("Rug", nullptr, [&](rw::SceneObject& o) { content::AddSceneLife(o, data, 7); });
    rug->GetTransform().SetPosition({0.5f, 0.012f, -0.5f});
    return rug;
  }
};

TEST_F(Layout, DebrisAndHandlesComeOnceTheRugLiesFlat) {
  Rug({{"caps", 3, "Grill"}, {"leaves", 4, "Brush"}});
  // This stops half a second short of the delay, and the full second after it ends half a second
  // past.
  Seconds(content::SceneLifeDelay - 0.5f);
  EXPECT_TRUE(World.FindObjectsOfType<TriggerRemove>().empty()) << "nothing while the rug is still landing";
  Seconds(1);
  auto debris = World.FindObjectsOfType<TriggerRemove>();
  ASSERT_EQ(debris.size(), 7u);
  int grill = 0;
  for (TriggerRemove* d : debris) {
    grill += d->Tag == "Grill";
    const glm::vec3 p = d->GetTransform().Position();
    EXPECT_LE(std::fabs(p.x - 0.5f), 0.6f) << "on the rug";
    EXPECT_LE(std::fabs(p.z + 0.5f), 1.0f);
    EXPECT_EQ(d->Object().Layer(), rw::Layers::FromName("IgnoreRaycast")) << "the pointer ray passes through";
    // The order of the children matters here: child 0 is the clean look and child 1 the dirty one.
    ASSERT_EQ(d->GetTransform().ChildCount(), 2);
    EXPECT_TRUE(d->GetTransform().Child(0)->Object().ActiveSelf()) << "clean look shown";
    EXPECT_FALSE(d->GetTransform().Child(1)->Object().ActiveSelf()) << "dirty look hidden";
  }
  EXPECT_EQ(grill, 3);
  for (size_t i = 0; i < debris.size(); ++i)
    for (size_t j = i + 1; j < debris.size(); ++j)
      EXPECT_GT(glm::distance(debris[i]->GetTransform().Position(), debris[j]->GetTransform().Position()), 0.05f)
          << "no two pieces on one spot";

  auto handles = World.FindObjectsOfType<RugBones>();
  // 1.2 divided by 0.16 is 7.5, which comes out as 8 handles per end and 16 in all.
  ASSERT_EQ(handles.size(), 2u * 8u) << "one every 16 cm across 1.2 m, at both ends";
  for (RugBones* h : handles) {
    const glm::vec3 p = h->GetTransform().Position();
    // Half the length of 2 is 1, and the handles lie 0.01 outside it. Taking the absolute value
    // covers both ends at once.
    EXPECT_NEAR(std::fabs(p.z + 0.5f), 1.01f, 1e-4f) << "at a short end";
    EXPECT_LE(std::fabs(p.x - 0.5f), 0.6f);
  }
}

TEST_F(Layout, TheMachinesSprayShovesDebrisAlongAndItComesBack) {
  Rug({{"caps", 1, "Grill"}});
  Seconds(content::SceneLifeDelay + 0.2f);
  ASSERT_EQ(World.FindObjectsOfType<TriggerRemove>().size(), 1u);
  TriggerRemove* piece = World.FindObjectsOfType<TriggerRemove>().front();
  // The resting place is noted before the first hit, since both the reach and the return are
  // measured from it.
  const glm::vec3 start = piece->GetTransform().Position();
  // A spray slanting along +z onto the piece, as the machine's spray leaves it.
  rw::ParticleSystem* spray = Emitter("RotMachine", start + glm::vec3(0, 0.5f, -0.5f * 0.5f / 0.866f));
  // Tipping by 60 degrees about x turns +z into (0, -0.866, 0.5). From 0.5 above and about 0.289
  // behind, that line runs straight to the piece.
  spray->GetTransform().LocalRotation = glm::quat(glm::radians(glm::vec3(60, 0, 0)));
  // One particle per frame gives a steady run of hits, and the ten frames afterwards let the last
  // ones land.
  for (int i = 0; i < 20; ++i) {
    spray->Emit(1);
    Frame();
  }
  Frames(10);
  const glm::vec3 shoved = piece->GetTransform().Position();
  EXPECT_GT(shoved.z - start.z, 0.01f) << "pushed along the spray";
  EXPECT_NEAR(shoved.x, start.x, 1e-4f);
  // Twenty hits must not carry the piece past 0.15 from where it was first struck.
  EXPECT_LE(glm::distance(shoved, start), 0.15f + 1e-4f);
  EXPECT_TRUE(piece->moved);
  // No more spray comes during this wait, so the piece has time to return to its starting place.
  Seconds(2.2f);
  EXPECT_NEAR(glm::distance(piece->GetTransform().Position(), start), 0, 1e-4f) << "back where the spray first hit it";
}

TEST_F(Layout, ARugWithoutDebrisStillGetsItsHandles) {
  // A width of 0.3 holds fewer than two spacings of 0.16, so the minimum of three applies at each
  // end, six in all.
  Rug({}, 0.3f, 1);
  Seconds(content::SceneLifeDelay + 0.5f);
  EXPECT_TRUE(World.FindObjectsOfType<TriggerRemove>().empty());
  EXPECT_EQ(World.FindObjectsOfType<RugBones>().size(), 6u) << "at least three per end on a narrow rug";
}

TEST_F(Layout, TheShippedRugsSayWhichCarryDebris) {
  content::LoadResult r = content::LoadGameData(content::DefaultContentDir());
  ASSERT_TRUE(r.Data) << r.Error;
  std::map<std::string, std::vector<std::string>> tags;
  // A profile gets a key only when one of its rugs has debris, because the map is touched only in
  // the inner loop.
  for (const content::RugData& rug : r.Data->Rugs)
    for (const RugDebris& d : rug.Look.Debris) tags[rug.Profile].push_back(d.Tag);
  // The comparison covers order and repeats: two separate entries with the same tag must both be
  // there.
  EXPECT_EQ(tags["LocalPubScript"], (std::vector<std::string>{"Grill", "Grill"}));
  EXPECT_EQ(tags["ForestClearing"], (std::vector<std::string>{"Brush"}));
  // The lookup uses count because indexing with [] would add the missing key.
  EXPECT_FALSE(tags.count("FamilyAtticCarpetScript")) << "rugs without the field have none";
}

// The tags debris and foam react to sit on the tools' models, and every rug's debris can
// be taken by a tool of the catalogue.
TEST_F(Layout, ToolModelsCarryTheTagsTheSceneryKnows) {
  // The templates have to be registered first, since HasTemplate and Instantiate below look them
  // up by name.
  content::RegisterToolTemplates(World);
  content::LoadResult r = content::LoadGameData(content::DefaultContentDir());
  ASSERT_TRUE(r.Data) << r.Error;
  std::set<std::string> carried;
  for (const ToolClen& t : r.Data->Tools) {
    const std::string tag = content::tools::ModelTagOf(t.ToolPrefab);
    // Tools whose model has no tag, or which have no registered template, say nothing about the
    // scenery and are passed over.
    if (tag.empty() || !World.HasTemplate(t.ToolPrefab)) continue;
    rw::SceneObject* tool = rw::Instantiate(t.ToolPrefab);
    ATool* behaviour = tool->GetComponent<ATool>();
    // The assertion ends the test before a missing behaviour or model is dereferenced.
    ASSERT_TRUE(behaviour && behaviour->Model) << t.ToolPrefab;
    EXPECT_EQ(behaviour->Model->Tag(), tag) << t.ToolPrefab;
    carried.insert(tag);
    rw::Destroy(tool);
  }
  EXPECT_TRUE(carried.count("Brush")) << "the scrub brush is always there";
  for (const content::RugData& rug : r.Data->Rugs)
    for (const RugDebris& d : rug.Look.Debris) {
      bool someTool = false;
      // This asks the tag table and not the built models, so tools skipped in the loop above can
      // still count as taking the debris.
      for (const ToolClen& t : r.Data->Tools) someTool = someTool || content::tools::ModelTagOf(t.ToolPrefab) == d.Tag;
      EXPECT_TRUE(someTool) << rug.CarpetName << ": no tool takes its " << d.Kind;
    }
}

namespace {
namespace fs = std::filesystem;
// Debris replaces the field in the first rug, and Message is the piece of text the loader's error
// must contain.
struct BadDebris {
  const char* Name;
  nlohmann::ordered_json Debris;
  const char* Message;
};
}  // namespace

struct DebrisData : ::testing::TestWithParam<BadDebris> {};

TEST_P(DebrisData, ABrokenEntryIsRefusedByName) {
  // Each case works in a folder named after it, so cases don't overwrite each other's files.
  const fs::path dir = fs::path(RW_TEST_WORK_DIR) / (std::string("debris-") + GetParam().Name);
  // Leftovers from an earlier run must go first, because fs::copy fails on a file that already
  // exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (auto& f : fs::directory_iterator(content::DefaultContentDir())) fs::copy(f.path(), dir / f.path().filename());
  nlohmann::ordered_json j;
  {
    // The inner scope closes the input file before the same path is opened for writing.
    std::ifstream in(dir / "rugs.json");
    j = nlohmann::ordered_json::parse(in);
  }
  // Only this one field changes and the rest is the shipped data, so a refusal points to the
  // debris entry.
  j["rugs"][0]["look"]["debris"] = GetParam().Debris;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(dir / "rugs.json") << j.dump(2);
  content::LoadResult r = content::LoadGameData(dir.string());
  ASSERT_FALSE(r.Data) << "accepted";
  EXPECT_NE(r.Error.find("rugs.json"), std::string::npos) << r.Error;
  EXPECT_NE(r.Error.find(GetParam().Message), std::string::npos) << r.Error;
}

// Each entry breaks a single rule and is otherwise valid, so its message can't come from another
// check. The lists are parsed from text because nlohmann's brace syntax turns a list of key and
// value pairs into an object, which is just what NotAList uses.
INSTANTIATE_TEST_SUITE_P(
    Entries, DebrisData,
    ::testing::Values(BadDebris{"NotAList", {{"kind", "caps"}}, "'debris' must be a list"},
                      BadDebris{"UnknownKind",
                                nlohmann::ordered_json::parse(R"([{"kind":"bricks","count":2,"tag":"Grill"}])"),
                                "debris[0]: unknown debris kind \"bricks\""},
                      BadDebris{"NoTool", nlohmann::ordered_json::parse(R"([{"kind":"caps","count":2,"tag":"Mop"}])"),
                                "debris tag \"Mop\" is carried by no tool"},
                      BadDebris{"TooMany",
                                nlohmann::ordered_json::parse(R"([{"kind":"caps","count":500,"tag":"Grill"}])"),
                                "'count' is 500"},
                      BadDebris{"Missing", nlohmann::ordered_json::parse(R"([{"kind":"caps","tag":"Grill"}])"),
                                "missing field 'count'"}),
    [](const auto& p) { return std::string(p.param.Name); });
