// The program finds its own folder, and the folder test that decides whether a program runs
// inside its build tree (and so may read the source tree's data) compares whole components.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/ProgramPlace.h"

namespace fs = std::filesystem;

TEST(ProgramPlace, ProgramDirIsTheFolderOfThisTestProgram) {
  const fs::path dir = rw::ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::is_regular_file(dir / "app_tests")) << dir;
}

TEST(ProgramPlace, InsideFolderComparesWholeComponents) {
  const fs::path root = fs::temp_directory_path() / ("rw-place-" + std::to_string(::getpid()));
  fs::create_directories(root / "build" / "main");
  fs::create_directories(root / "build-old" / "main");
  fs::create_directories(root / "other");
  fs::create_symlink(root / "build" / "main", root / "other" / "link");
  struct Case {
    fs::path Path, Folder;
    bool Inside;
  } cases[] = {
      {root / "build" / "main", root / "build", true},
      {root / "build", root / "build", true},
      {root / "build" / "main", root / "build" / "", true},
      {root / "build-old" / "main", root / "build", false},  // a shared prefix of letters only
      {root / "build" / "main" / ".." / "..", root / "build", false},
      {root / "other" / "link", root / "build", true},  // a link into the tree is in it
      {root / "other", root / "build", false},
      {root / "build", root / "build" / "main", false},
      {"", root / "build", false},
      {root / "build", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(rw::IsInsideFolder(c.Path, c.Folder), c.Inside) << c.Path << " in " << c.Folder;
  fs::remove_all(root);
}
