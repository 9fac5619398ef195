// The script grammar under seeded mutations of every script in the tree: each input runs
// in its own process against a live World with a dump section and a setter, and must end
// with 0, 1 or 2 within 30 s, never by a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/DevCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/Fuzz.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::vector<std::string> Scripts() {
  std::vector<std::string> out;
  for (const char* top : {"scripts", "tests"})
    for (auto& e : fs::recursive_directory_iterator(fs::path(RW_SOURCE_DIR) / top))
      if (e.path().extension() == ".rws") {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back(ss.str());
      }
  return out;
}

// One input, as the headless game runs it: a frame per step, the store in memory.
int RunOne(const std::string& script) {
  rw::Log::SetPrintEnabled(false);
  std::cerr.setstate(std::ios::failbit);  // the driver's error lines are not the point here
  rw::World world;
  int frames = 0;
  float stored = 0;
  rw::DebugDump::AddSection("test", [&]() -> std::optional<json> {
    return json{{"frames", frames}, {"time", rw::Time::Now()}, {"list", {1, 2, 3}}, {"stored", stored}};
  });
  rw::DevCommands::AddSetter("test", [&](const std::string& path, const json& v) -> std::string {
    if (path != "/stored" || !v.is_number()) return "only /test/stored, a number";
    stored = v.get<float>();
    return "";
  });
  rw::ScriptDriver driver("fuzz.rws", 1.0f / 60.0f, [&](const std::function<void()>& feed) {
    rw::InputFeed::BeginFrame();
    if (feed) feed();
    world.Tick(1.0f / 60.0f);
    ++frames;
    return true;
  });
  driver.LimitAwait(1);  // an await that cannot hold waits its limit: 30 s would read as a hang
  return driver.RunText(script);
}
}  // namespace

TEST(ScriptFuzz, MutatedScriptsEndWithAnExitCodeAndNeverCrashOrHang) {
  const std::vector<std::string> seeds = Scripts();
  ASSERT_GT(seeds.size(), 20u);
  std::mt19937_64 rng(2112);
  const long n = rwtest::fuzz::Inputs();
  long byCode[3] = {0, 0, 0};
  int failures = 0;
  for (long k = 0; k < n && failures < 5; ++k) {
    const std::string input = rwtest::fuzz::Mutate(seeds[rng() % seeds.size()], rng, seeds);
    const rwtest::fuzz::Outcome out = rwtest::fuzz::Isolated([&] { return RunOne(input); });
    if (!out.Signalled && out.Code >= 0 && out.Code <= 2) {
      ++byCode[out.Code];
      continue;
    }
    ++failures;
    const std::string kept =
        rwtest::fuzz::Keep(RW_TEST_WORK_DIR, "script-fuzz-failure-" + std::to_string(k) + ".rws", input);
    ADD_FAILURE() << "input " << k << (out.Hung() ? " hung past 30 s" : out.Signalled ? " died of signal " : " exited ")
                  << (out.Signalled ? out.Signal : out.Code) << "; it is kept as " << kept;
  }
  // Mutations of real scripts keep reaching every outcome, so the loop tests more than the
  // first line's refusal.
  EXPECT_GT(byCode[0], 0);
  EXPECT_GT(byCode[2], 0);
  std::cout << "script fuzz: " << n << " inputs; exit 0: " << byCode[0] << ", 1: " << byCode[1] << ", 2: " << byCode[2]
            << "\n";
}
