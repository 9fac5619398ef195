// A program of the build tree (this test) finds the set-up data in the source tree, after
// looking beside itself first, the way an installed game finds its own copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameData.h"
#include "engine/app/ProgramPlace.h"

TEST(ContentPlace, BuildTreeProgramReadsTheSourceTreeAfterLookingBesideItself) {
  namespace fs = std::filesystem;
  const content::ContentPlace place = content::FindContentDir();
  EXPECT_EQ(place.How, "the source tree");
  ASSERT_EQ(place.Looked.size(), 2u);
  EXPECT_EQ(fs::path(place.Looked[0]), (rw::ProgramDir() / ".." / "share" / "rugwright").lexically_normal());
  EXPECT_EQ(place.Looked[1], place.Dir);
  EXPECT_TRUE(fs::is_regular_file(fs::path(place.Dir) / "tools.json"));
  EXPECT_EQ(fs::path(place.Dir).filename(), "data");
}
