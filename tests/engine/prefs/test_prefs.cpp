/*
 * Checks that a typed key-value store keeps what was flushed and drops what was not. Setters
 * change the open store, Flush commits the changes to an SQLite file, and a test proves it by
 * letting one store go out of scope and reading the file with a new one. Each test gets its own
 * temporary folder, so no save leaks into the next.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;
using rw::PrefStore;

class Prefs : public ::testing::Test {
 protected:
  fs::path Dir;
  std::string File;
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("rw-prefs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a crashed run could have this name.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    File = (Dir / "prefs.sqlite").string();
  }
  void TearDown() override { fs::remove_all(Dir); }
};

TEST_F(Prefs, TypedValuesComeBackAfterReopen) {
  {
    PrefStore s;
    ASSERT_TRUE(s.Open(File));
    // The lowest 32-bit int, written this way because 2147483648 does not fit in an int.
    s.SetInt("Coins", -2147483647 - 1);
    s.SetFloat("Water", 0.1f);
    s.SetString("Name", "Zoë \"rug\" O'Neil");
    ASSERT_TRUE(s.Flush());
  }
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_EQ(s.GetInt("Coins"), -2147483647 - 1);
  EXPECT_EQ(s.GetFloat("Water"), 0.1f);  // bit-exact, not merely close
  EXPECT_EQ(s.GetString("Name"), "Zoë \"rug\" O'Neil");
}

TEST_F(Prefs, AKeyReadsOnlyAsTheTypeItWasWrittenAs) {
  // Never opened: the store works from memory alone.
  PrefStore s;
  s.SetInt("Level", 3);
  EXPECT_EQ(s.GetFloat("Level", -1.0f), -1.0f);
  EXPECT_EQ(s.GetString("Level", "none"), "none");
  EXPECT_EQ(s.GetInt("Missing", 7), 7);
  s.SetString("Level", "three");  // rewriting with another type replaces the value
  EXPECT_EQ(s.GetInt("Level", -1), -1);
  EXPECT_EQ(s.GetString("Level"), "three");
}

TEST_F(Prefs, UnflushedWritesAreLostAndFlushedOnesKept) {
  {
    PrefStore s;
    ASSERT_TRUE(s.Open(File));
    s.SetInt("Kept", 1);
    s.Flush();
    s.SetInt("Lost", 2);
    // The delete is as unflushed as the write of Lost, so Kept must come back as 1.
    s.DeleteKey("Kept");
  }  // closed without a flush
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_EQ(s.GetInt("Kept"), 1);
  EXPECT_FALSE(s.HasKey("Lost"));
}

TEST_F(Prefs, DeleteAllThenFlushLeavesAnEmptyFile) {
  {
    PrefStore s;
    ASSERT_TRUE(s.Open(File));
    s.SetInt("A", 1);
    s.SetString("B", "b");
    s.Flush();
    s.DeleteAll();
    // Set after the clear but saved by the same flush, so the clear must not wipe it.
    s.SetInt("AfterClear", 5);
    s.Flush();
  }
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_EQ(s.All().size(), 1u);
  EXPECT_EQ(s.GetInt("AfterClear"), 5);
}

TEST_F(Prefs, AKilledWriterLeavesTheLastFlushedState) {
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    PrefStore s;
    if (!s.Open(File)) _exit(3);
    for (int32_t i = 1;; ++i) {
      // Two keys that must always agree: a torn save would split them.
      s.SetInt("Counter", i);
      s.SetString("Mirror", std::to_string(i));
      // The length runs from 0 to 4095 and wraps, so saves differ in size.
      s.SetString("Padding", std::string(static_cast<size_t>(i % 4096), 'x'));
      if (!s.Flush()) _exit(4);
      // Acknowledged after the flush returned, so a number the parent reads has already been
      // saved.
      if (write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
    }
  }
  // Without this the parent would hold the pipe open itself, and its read would never end if the
  // child died.
  close(acks[1]);
  int32_t acked = 0, v;
  while (acked < 150 && read(acks[0], &v, sizeof v) == sizeof v) acked = v;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);

  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_TRUE(s.MovedAsidePath().empty());
  const int32_t counter = s.GetInt("Counter");
  // The child goes on saving until the signal lands, so the file may be ahead of the last number
  // read.
  EXPECT_GE(counter, acked);
  EXPECT_EQ(s.GetString("Mirror"), std::to_string(counter));
}

TEST_F(Prefs, AnUnreadableFileIsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
  {
    std::ofstream junk(File, std::ios::binary);
    junk << "this is not a save file, just forty-odd bytes of text\n";
    for (int i = 0; i < 200; ++i) junk << char(i * 37);
  }
  rw::LogCapture log;
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_TRUE(s.All().empty());
  ASSERT_FALSE(s.MovedAsidePath().empty());
  EXPECT_TRUE(fs::exists(s.MovedAsidePath()));
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "could not be read"));
  // The fresh store works and persists.
  s.SetInt("Coins", 10);
  ASSERT_TRUE(s.Flush());
  s.Close();
  PrefStore again;
  ASSERT_TRUE(again.Open(File));
  EXPECT_EQ(again.GetInt("Coins"), 10);
}

TEST_F(Prefs, AFileWithAForeignTableLayoutIsMovedAside) {
  {
    // A proper store first, so that the table's shape is the sole fault.
    PrefStore s;
    ASSERT_TRUE(s.Open(File));
  }
  // Someone's hand edit replaced the table with one of another shape.
  std::string cmd = "sqlite3 '" + File + "' 'DROP TABLE prefs; CREATE TABLE prefs(x);' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sqlite3 shell missing";
  rw::LogCapture log;
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_FALSE(s.MovedAsidePath().empty());
  s.SetInt("K", 1);
  EXPECT_TRUE(s.Flush());
}
