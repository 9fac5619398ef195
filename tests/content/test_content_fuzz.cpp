// The set-up files under seeded mutations: one file of the shipped set changed per input,
// loaded in its own process, which must end with the data loaded (0) or one refusal (1)
// within 30 s, never by a signal or an escaped exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/GameData.h"
#include "engine/core/Log.h"
#include "tests/support/Fuzz.h"

namespace fs = std::filesystem;

TEST(ContentFuzz, MutatedSetUpFilesLoadOrAreRefusedAndNeverCrashOrHang) {
  const fs::path dir = fs::path(RW_TEST_WORK_DIR) / "content-fuzz";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> names, texts;
  for (auto& f : fs::directory_iterator(content::DefaultContentDir())) {
    fs::copy(f.path(), dir / f.path().filename());
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    names.push_back(f.path().filename().string());
    texts.push_back(ss.str());
  }
  ASSERT_GE(names.size(), 4u);
  std::mt19937_64 rng(4242);
  const long n = rwtest::fuzz::Inputs();
  long loaded = 0, refused = 0;
  int failures = 0;
  for (long k = 0; k < n && failures < 5; ++k) {
    const size_t which = rng() % names.size();
    const std::string input = rwtest::fuzz::Mutate(texts[which], rng, texts);
    std::ofstream(dir / names[which], std::ios::binary | std::ios::trunc) << input;
    const rwtest::fuzz::Outcome out = rwtest::fuzz::Isolated([&] {
      rw::Log::SetPrintEnabled(false);
      const content::LoadResult r = content::LoadGameData(dir.string());
      return r.Data ? 0 : r.Error.empty() ? 3 : 1;  // a refusal always says why
    });
    std::ofstream(dir / names[which], std::ios::binary | std::ios::trunc) << texts[which];
    if (!out.Signalled && (out.Code == 0 || out.Code == 1)) {
      ++(out.Code == 0 ? loaded : refused);
      continue;
    }
    ++failures;
    const std::string kept = rwtest::fuzz::Keep(RW_TEST_WORK_DIR, "content-fuzz-failure-" + std::to_string(k) + "-" +
                                                                        names[which], input);
    ADD_FAILURE() << "input " << k << " (" << names[which] << ")"
                  << (out.Hung() ? " hung past 30 s" : out.Signalled ? " died of signal " : " exited ")
                  << (out.Signalled ? out.Signal : out.Code) << "; it is kept as " << kept;
  }
  EXPECT_GT(refused, 0);
  std::cout << "content fuzz: " << n << " inputs; loaded " << loaded << ", refused " << refused << "\n";
}
