/*
 * Checks the script language in two parts: CheckExpectation on its own against a fixed JSON dump,
 * then whole scripts run through a ScriptDriver. In ScriptRun the driver calls a step function
 * that feeds input, ticks a World and counts the frame, while a dump section named test gives the
 * frame count and game time back to the script. A script can therefore check its own effects with
 * expect. RunText returns the exit code the tests compare: 0 for success, 1 for an unmet
 * expectation, 2 for a script error.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/input/Input.h"

using nlohmann::json;
using rw::CheckExpectation;

// One expectation as a script would write it: a JSON pointer, an operator and the value still as
// text.
struct ExpectCase {
  const char* Pointer;
  const char* Op;
  const char* Value;
  bool Holds;
};

TEST(ScriptExpect, OperatorsOnADump) {
  const json dump = json::parse(R"({
    "player": {"Coins": 120, "Water": 0.5, "Name": "Ada", "CleaningTool": [{"ToolID": 0}, {"ToolID": 6}]},
    "panels": ["Settings", "Shop"],
    "log": [{"level": "info", "text": "scenes: loading 0 'MainMenu'"}]
  })");
  const ExpectCase cases[] = {
      {"/player/Coins", "==", "120", true},
      {"/player/Coins", "==", "120.0000001", true},  // numbers compare with a tolerance
      {"/player/Coins", "!=", "121", true},
      {"/player/Coins", "<", "120", false},
      {"/player/Coins", "<=", "120", true},
      {"/player/Water", ">", "0.25", true},
      {"/player/Water", ">=", "0.6", false},
      {"/player/Name", "==", "Ada", true},  // a bare word is text
      {"/player/Name", "==", "\"Ada\"", true},
      {"/player/Name", "<", "3", false},  // text is not ordered against numbers
      {"/panels", "contains", "Shop", true},
      {"/panels", "contains", "Tasks", false},
      {"/player/Name", "contains", "d", true},
      {"/player/CleaningTool", "contains", R"({"ToolID": 6})", true},
      {"/log", "contains", R"({"level":"info","text":"scenes: loading 0 'MainMenu'"})", true},
      {"/player/CleaningTool/1/ToolID", "==", "6", true},
      {"/player/Gems", "==", "0", false},  // absent is a failure, not a crash
  };
  for (const auto& c : cases) {
    // An empty string means that the expectation holds; otherwise the text says why not. The
    // reason is added to the failure message.
    std::string why = CheckExpectation(dump, c.Pointer, c.Op, c.Value);
    EXPECT_EQ(why.empty(), c.Holds) << c.Pointer << " " << c.Op << " " << c.Value << ": " << why;
  }
}

TEST(ScriptExpect, MalformedExpectationsAreScriptErrors) {
  // An unmet expectation returns a reason, but one that cannot be understood throws. The first
  // pointer lacks its leading slash and the second call has an unknown operator.
  const json dump = json::object();
  EXPECT_THROW(CheckExpectation(dump, "player/Coins", "==", "1"), std::invalid_argument);
  EXPECT_THROW(CheckExpectation(dump, "/x", "~=", "1"), std::invalid_argument);
}

// Runs scripts against a real World, one frame per step, as the headless app does.
class ScriptRun : public ::testing::Test {
 protected:
  rw::World World;
  int Frames = 0;
  // BeginFrame comes before feed so that the input belongs to the frame about to run, and Tick
  // then lets the world see it. A step may come without input, so feed is tested first. The lambda
  // uses World and Frames, which are declared above it.
  rw::ScriptDriver Driver{"test.rws", 1.0f / 60.0f, [this](const std::function<void()>& feed) {
                            rw::InputFeed::BeginFrame();
                            if (feed) feed();
                            World.Tick(1.0f / 60.0f);
                            ++Frames;
                            return true;
                          }};
  void SetUp() override {
    // Makes /test/frames and /test/time readable from scripts. The callback holds this, so
    // TearDown has to remove the section before the fixture is gone.
    rw::DebugDump::AddSection("test", [this]() -> std::optional<json> {
      return json{{"frames", Frames}, {"time", rw::Time::Now()}};
    });
  }
  void TearDown() override { rw::DebugDump::RemoveSection("test"); }
};

TEST_F(ScriptRun, WaitAdvancesGameTimeInWholeFrames) {
  // Half a second at 1/60 s per frame is 30 frames, which the script checks for itself.
  EXPECT_EQ(Driver.RunText("wait 0.5\nexpect /test/frames == 30\n"), 0);
  EXPECT_NEAR(rw::Time::Now(), 0.5, 1e-6);
}

TEST_F(ScriptRun, ExitCodes) {
  struct Case {
    const char* Script;
    int Code;
  };
  const Case cases[] = {
      {"# only a comment\n\nquit\n", 0},
      {"wait 0.1\nexpect /test/frames == 999\n", 1},
      {"jump 3\n", 2},
      {"wait soon\n", 2},
      {"wait -1\n", 2},
      {"press 10\n", 2},
      {"click Nowhere/Button\n", 2},
      {"expect /test/frames ~ 1\n", 2},
      {"timescale nan\n", 2},
  };
  // The rows share one driver and world, so frames add up from row to row. 999 stays out of reach
  // because the waits here come to a few frames.
  for (const auto& c : cases) EXPECT_EQ(Driver.RunText(c.Script), c.Code) << c.Script;
}

// Numbers a script may hold, and the ones it may not: each refusal is a script error (exit 2)
// naming the file and line, and runs no frame.
TEST_F(ScriptRun, ScriptNumbersAreRefusedWithTheLineUnlessPlainAndInRange) {
  struct Case {
    std::string Script;
    int Code;
    const char* Says;  // in the error line after "test.rws:LINE: "
  };
  // 70000 nested arrays, far beyond the 64 levels that a value may have.
  const std::string big = std::string(70000, '[') + std::string(70000, ']');
  // The row with a null byte gives its length, 12, because a plain literal would stop at the null
  // and lose the junk after it. The 100000 digits are an acceptable value that does not match, so
  // that row ends in 1 and not 2.
  const Case cases[] = {
      {"wait 40000000\n", 2, "test.rws:1: wait: at most 600 seconds"},
      {"wait 0.1\nwait 1e30\n", 2, "test.rws:2: wait: at most 600 seconds"},
      {"wait 100000\n", 2, "at most 600 seconds"},
      {"wait 0x10\n", 2, "test.rws:1: wait needs SECONDS"},
      {"wait inf\n", 2, "wait needs SECONDS"},
      {"wait 1e\n", 2, "wait needs SECONDS"},
      {std::string("wait 1\0junk\n", 12), 2, "wait needs SECONDS"},
      {"wait 1.5.5\n", 2, "wait needs SECONDS"},
      {"move 1 1 1e30\n", 2, "move: at most 600 seconds"},
      {"move 1e30 1\n", 2, "move needs X Y"},
      {"press 1 -1e7\n", 2, "press needs X Y"},
      {"scrub Nowhere 1e30\n", 2, "scrub: at most 600 seconds"},
      {"key NoSuchKey\n", 2, "key: no key named 'NoSuchKey'"},
      {"key F13\n", 2, "no key named"},
      {"timescale 1e15\n", 2, "timescale needs a value from 0 to 100"},
      {"timescale -0\n", 0, ""},
      {"pad stick 2 0\n", 2, "stick X Y (each -1 to 1)"},
      {"expect /test/frames == " + big + "\n", 2, "nests deeper than 64 levels"},
      {"set /test/frames " + big + "\n", 2, "nests deeper than 64 levels"},
      {"expect /log/99999999999999999999999 == 1\n", 2, "not a usable JSON pointer"},
      {"expect /test/frames == " + std::string(100000, '7') + "\n", 1, "expect failed"},
      {"wait 600\nkey Space\nkey F12\nwait +1.25e-1\n", 0, ""},
  };
  for (const auto& c : cases) {
    // Frames carries on across rows, so each row compares with its own starting count.
    const int before = Frames;
    testing::internal::CaptureStderr();
    const int code = Driver.RunText(c.Script);
    const std::string err = testing::internal::GetCapturedStderr();
    // A script here can be over 140000 characters long, so messages quote just its beginning.
    EXPECT_EQ(code, c.Code) << c.Script.substr(0, 60);
    // Rows that succeed have an empty Says, which find locates at position 0, so they pass
    // whatever was printed.
    EXPECT_NE(err.find(c.Says), std::string::npos) << c.Script.substr(0, 60) << "\n" << err.substr(0, 400);
    EXPECT_LT(err.size(), 2000u) << "a refusal quotes a bounded part of the line";
    // True when the first line break is also the last character, that is for one-line scripts. In
    // the two-line row the valid wait 0.1 rightly runs frames before the second line is refused.
    if (c.Code == 2 && c.Script.find('\n') == c.Script.size() - 1) {
      EXPECT_EQ(Frames, before) << c.Script.substr(0, 60);
    }
  }
}

TEST_F(ScriptRun, LinesAfterAFailureDoNotRun) {
  // The first line fails at frame 0, so the wait must add no frames.
  EXPECT_EQ(Driver.RunText("expect /test/frames == 5\nwait 1\n"), 1);
  EXPECT_EQ(Frames, 0);
}

TEST_F(ScriptRun, TimescaleZeroFreezesGameTimeWhileFramesRun) {
  // Wait counts frames of the driver's fixed step and not game time, so it still ends after 60
  // frames while the clock stands at 0.
  EXPECT_EQ(Driver.RunText("timescale 0\nwait 1\nexpect /test/time == 0\nexpect /test/frames == 60\n"), 0);
  // The scale outlives the script, so it is put back for later tests.
  rw::Time::SetTimeScale(1);
}

TEST_F(ScriptRun, AddedCommandsRunFromTheSameTableAndSayWhyTheyFailed) {
  std::vector<std::string> got;
  // The handler gets the words after the command name and returns an empty string for success. Any
  // other text becomes the reason in the error line, after the file, line and command, and the
  // script ends with 2.
  rw::ScriptExtensions::AddCommand(
      "ring", [&](const std::vector<std::string>& args) -> std::string {
        got = args;
        return args.empty() ? "needs a bell" : "";
      },
      "ring BELL", "rings the shop's bell");
  EXPECT_EQ(Driver.RunText("ring front door\n"), 0);
  EXPECT_EQ(got, (std::vector<std::string>{"front", "door"}));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Driver.RunText("ring\n"), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("test.rws:1: ring: needs a bell"), std::string::npos);

  const std::string help = rw::ScriptDriver::Help();
  EXPECT_NE(help.find("ring BELL"), std::string::npos);
  EXPECT_NE(help.find("rings the shop's bell"), std::string::npos);
  // The handler refers to locals of this test, so it must be taken out before they go.
  rw::ScriptExtensions::RemoveCommand("ring");
  EXPECT_EQ(Driver.RunText("ring front\n"), 2) << "gone with its objects";
  EXPECT_EQ(rw::ScriptDriver::Help().find("ring BELL"), std::string::npos);
}

TEST_F(ScriptRun, EveryBuiltInHasItsUsageAndHelpAndKeepsItsName) {
  const std::string help = rw::ScriptDriver::Help();
  const std::vector<std::string> names = rw::ScriptDriver::CommandNames();
  for (const char* name : {"wait", "press", "move", "release", "click", "scrub", "key", "screenshot", "dump", "expect",
                           "timescale", "focus", "quit", "set", "call"}) {
    // The name must be in the command list and must also start a row of the help text, so a
    // mention inside another row does not count.
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Each row: two spaces, the usage, then the help after at least two more.
    EXPECT_NE(help.find(std::string("\n  ") + name), std::string::npos) << name;
  }
  // Created before AddCommand, so that the refusal is captured.
  rw::LogCapture log;
  // The handler returns an error text, so if it replaced the built-in, the wait below would fail
  // with 2 instead of returning 0.
  rw::ScriptExtensions::AddCommand("wait", [](const std::vector<std::string>&) { return std::string("taken"); });
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "'wait' is a built-in command"));
  EXPECT_EQ(Driver.RunText("wait 0.5\n"), 0) << "the built-in still answers";
  rw::ScriptExtensions::RemoveCommand("wait");
  EXPECT_EQ(Driver.RunText("wait 0.5\n"), 0) << "and cannot be removed";
}
