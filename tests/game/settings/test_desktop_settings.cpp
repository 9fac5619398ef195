// The desktop settings file: written atomically with what the player changed, read back at
// the next start, a broken file moved aside with one log line, members of other builds
// kept, out-of-range values held to what the game offers; key rebinding never leaves one
// key on two actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/UISystem.h"
#include "game/settings/DesktopSettings.h"
#include "game/settings/ShellKeys.h"
#include "game/ui/MeaningColors.h"

namespace fs = std::filesystem;

namespace {
struct Desktop : ::testing::Test {
  fs::path Dir;
  void SetUp() override {
    // The test's name in the path keeps tests from sharing a settings file, and a directory left
    // by an earlier run is removed before use.
    Dir =
        fs::temp_directory_path() / ("rw-desktop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    // The settings live in static state, so they are reset before and after each test.
    DesktopSettings::Reset();
    ShellKeys::DefineActions();
  }
  void TearDown() override {
    DesktopSettings::Reset();
    fs::remove_all(Dir);
  }
  void Write(const std::string& text) {
    fs::create_directories(Dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a Load reads it.
    std::ofstream(Dir / "settings.json") << text;
  }
  // Reads the file anew on each call; a missing or malformed file makes the parser throw, which
  // fails the test.
  nlohmann::json File() { return nlohmann::json::parse(std::ifstream(Dir / "settings.json")); }
};
}  // namespace

TEST_F(Desktop, AChangeIsStoredAndTheNextStartAppliesIt) {
  DesktopSettings::Load(Dir.string(), false);
  EXPECT_FALSE(DesktopSettings::Current().Subtitles) << "subtitles are off by default";
  EXPECT_FALSE(DesktopSettings::Current().BannerAds) << "so is the banner";
  DesktopSettings::Change([](DesktopPrefs& p) {
    p.InterfaceScale = 1.5f;
    p.ColourBlindPalette = true;
  });
  // 1.5 has an exact binary form, so the stored float can be compared without a tolerance.
  EXPECT_EQ(File()["interfaceScale"], 1.5);
  EXPECT_FALSE(fs::exists(Dir / ("settings.json.tmp-" + std::to_string(::getpid())))) << "no temporary file left";
  // Plays the part of a quit: what the next Load applies to the interface and the colours can come
  // only from the file.
  DesktopSettings::Reset();
  DesktopSettings::Load(Dir.string(), false);
  EXPECT_FLOAT_EQ(rw::UI::InterfaceScale(), 1.5f);
  EXPECT_TRUE(MeaningColors::ColourBlindSafe());
  EXPECT_NE(MeaningColors::Of(Meaning::Warning), glm::vec4(0.86f, 0.24f, 0.20f, 1)) << "the safe vermillion";
}

TEST_F(Desktop, ABrokenFileIsMovedAsideWithOneLineAndTheDefaultsApply) {
  // The first text lacks its closing brace; the second is valid JSON but an array, and counts as
  // broken because the settings must be an object.
  const char* broken[] = {"{\"interfaceScale\": 1.5", "[1, 2]", "", "\xff\xfe"};
  for (const char* text : broken) {
    // Each round starts with an empty directory and its own log capture, so the counts of 1 below
    // hold for every text.
    fs::remove_all(Dir);
    Write(text);
    rw::LogCapture log;
    DesktopSettings::Load(Dir.string(), false);
    EXPECT_EQ(log.Count("is not readable JSON"), 1) << text;
    EXPECT_FLOAT_EQ(DesktopSettings::Current().InterfaceScale, 1) << text;
    EXPECT_FALSE(fs::exists(Dir / "settings.json")) << text;
    int aside = 0;
    for (const auto& e : fs::directory_iterator(Dir))
      if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1) << "kept for the player to look at: " << text;
  }
}

TEST_F(Desktop, MembersOfOtherBuildsAreKeptAndWrongValuesHeldToTheOffer) {
  // One value above the range, one below it, one of the wrong type and one unknown member: 9 is
  // held to 1.5 and 10 to 640, while the text given for vsync leaves the default, true.
  Write(R"({"interfaceScale": 9, "windowWidth": 10, "vsync": "yes", "futureThing": {"a": 1}})");
  rw::LogCapture log;
  DesktopSettings::Load(Dir.string(), false);
  EXPECT_FLOAT_EQ(DesktopSettings::Current().InterfaceScale, 1.5f);
  EXPECT_EQ(DesktopSettings::Current().WindowWidth, 640);
  EXPECT_TRUE(DesktopSettings::Current().Vsync);
  EXPECT_TRUE(log.Contains("'vsync' in the settings file has the wrong type"));
  // A change rewrites the file, so this is where an unknown member would be lost if it were not
  // carried over.
  DesktopSettings::Change([](DesktopPrefs& p) { p.Subtitles = true; });
  EXPECT_EQ(File()["futureThing"]["a"], 1);
  EXPECT_EQ(File()["subtitles"], true);
}

TEST_F(Desktop, ARebindingSwapsKeysAndSurvivesARestart) {
  DesktopSettings::Load(Dir.string(), false);
  ASSERT_EQ(rw::KeyBindings::Key("OpenSettings"), "Escape");
  // Rebinding swaps: OpenSettings goes from Escape to PageDown, and ListNext, which held PageDown,
  // receives Escape.
  ASSERT_TRUE(rw::KeyBindings::Rebind("OpenSettings", "PageDown"));
  EXPECT_EQ(rw::KeyBindings::Key("ListNext"), "Escape") << "the action that had the key takes the old one";
  EXPECT_FALSE(rw::KeyBindings::Rebind("NoSuchAction", "F1"));
  DesktopSettings::Change([](DesktopPrefs& p) {
    // Only bindings that differ from their default are stored. Clearing first drops an action that
    // has gone back to its default; here the two swapped actions remain.
    p.Keys.clear();
    for (const auto& a : rw::KeyBindings::All())
      if (a.Key != a.DefaultKey) p.Keys[a.Name] = a.Key;
  });
  // The reset brings the default keys back, so the swap seen after the next Load was read from the
  // file.
  DesktopSettings::Reset();
  EXPECT_EQ(rw::KeyBindings::Key("OpenSettings"), "Escape");
  DesktopSettings::Load(Dir.string(), false);
  EXPECT_EQ(rw::KeyBindings::Key("OpenSettings"), "PageDown");
  EXPECT_EQ(rw::KeyBindings::Key("ListNext"), "Escape");
}

TEST_F(Desktop, TheLargestScaleStillFitsThePanelsAndTheSmallestTextStaysReadable) {
  // 1280x800: a 1024x680 canvas must fit, so the interface grows to 800/680 at most.
  rw::UI::SetInterfaceScale(1.5f);
  const float base = std::sqrt(1280.0f / 1280.0f * 800.0f / 720.0f);
  // The width would allow 1280 / 1024 = 1.25 and the height 800 / 680, about 1.18; the smaller one
  // is the limit.
  EXPECT_NEAR(rw::UI::EffectiveScale(base, 1280, 800), 800.0f / 680.0f, 1e-4);
  rw::UI::SetInterfaceScale(0.75f);
  // The game's smallest text is 22 units (UIStyle::SmallSize).
  EXPECT_GE(22 * rw::UI::EffectiveScale(base, 1280, 800), 9);
  rw::UI::SetInterfaceScale(1);
}
