// The store against the failures a player's machine has: damaged files, folders that are
// files, full or read-only disks, a second instance, another connection's lock, and rows
// a hand edit or an older build left out of range.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;
using rw::PrefAccess;
using rw::PrefStore;

namespace {
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs SQL on the file with a plain connection, as a hand edit or another program would.
void Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
  sqlite3_free(err);
  sqlite3_close(db);
}

bool Root() { return ::geteuid() == 0; }
}  // namespace

class StoreFailures : public ::testing::Test {
 protected:
  fs::path Dir;
  std::string File;
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("rw-store-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    File = (Dir / "prefs.sqlite").string();
  }
  void TearDown() override {
    // The error_code overload reports a failure instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  // Leaves a good save behind: the store closes as the helper returns, so a test may then edit,
  // lock or reopen the file.
  void SaveCoins(int32_t coins) {
    PrefStore s;
    ASSERT_TRUE(s.Open(File));
    s.SetInt("LocalCoins", coins);
    s.SetString("PlayerName", "Ada");
    ASSERT_TRUE(s.Flush());
  }
};

// Files that are not the game's store are damage: moved aside (never replacing a file),
// a fresh start, one error line. None of them may throw or abort.
TEST_F(StoreFailures, DamagedFilesAreMovedAsideAndTheGameStartsFresh) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Make;
  };
  const Case cases[] = {
      {"text", [](const std::string& f) { std::ofstream(f) << "a shopping list: soap, more soap\n"; }},
      {"foreign layout", [](const std::string& f) { Sql(f, "CREATE TABLE prefs(x); INSERT INTO prefs VALUES(1);"); }},
      {"our names, not strict, a NULL key",
       [](const std::string& f) {
         // The column names match, and the LocalCoins row looks valid by itself, but the table is
         // refused as a whole: no key is loaded from it, not even the 800 coins.
         Sql(f, "CREATE TABLE prefs(key TEXT, type INTEGER, value); INSERT INTO prefs VALUES(NULL, 0, 5);"
                "INSERT INTO prefs VALUES('LocalCoins', 0, 800);");
       }},
      {"another program's tables", [](const std::string& f) { Sql(f, "CREATE TABLE recipes(name, soap);"); }},
      {"damaged header",
       [](const std::string& f) {
         // The blob is larger than one default page, so real data lies behind the header that is
         // damaged next.
         Sql(f, "CREATE TABLE t(a); INSERT INTO t VALUES(randomblob(9000));");
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(0);
         // Changes one letter of the 16-byte signature that opens an SQLite file and leaves the
         // rest of the file as it was.
         io.write("SQLite formit 3", 15);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh folder for each case; otherwise the copies and side files of the case before would
    // still be there.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    c.Make(File);
    const std::string bytes = Slurp(File);
    rw::LogCapture log;
    PrefStore s;
    EXPECT_TRUE(s.Open(File));
    EXPECT_EQ(s.Access(), PrefAccess::ReadWrite);
    EXPECT_TRUE(s.All().empty());
    ASSERT_FALSE(s.MovedAsidePath().empty());
    EXPECT_TRUE(Slurp(s.MovedAsidePath()) == bytes) << "the bytes are kept as they were";
    EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "could not be read"));
    s.SetInt("LocalCoins", 3);
    EXPECT_TRUE(s.Flush());
  }
}

TEST_F(StoreFailures, TwoDamagedStartsInOneSecondKeepBothCopies) {
  std::vector<std::string> asides;
  // Three starts this close together can fall in the same second, so a copy's name built from a
  // time in seconds would not be unique by itself.
  for (const char* text : {"first garbage\n", "second garbage\n", "third\n"}) {
    std::ofstream(File, std::ios::trunc) << text;
    // The round before left a working store here; its SQLite side files do not belong to the
    // garbage now in its place.
    fs::remove(File + "-wal");
    fs::remove(File + "-shm");
    PrefStore s;
    s.Open(File);
    ASSERT_FALSE(s.MovedAsidePath().empty());
    asides.push_back(s.MovedAsidePath());
  }
  EXPECT_EQ(Slurp(asides[0]), "first garbage\n");
  EXPECT_EQ(Slurp(asides[1]), "second garbage\n");
  EXPECT_EQ(Slurp(asides[2]), "third\n");
}

// Failures that are not damage leave the file alone and say why, once.
TEST_F(StoreFailures, ADataFolderThatIsAFileKeepsTheGameInMemory) {
  const fs::path notAFolder = Dir / "data";
  std::ofstream(notAFolder) << "someone's notes\n";
  rw::LogCapture log;
  PrefStore s;
  EXPECT_FALSE(s.Open((notAFolder / "prefs.sqlite").string()));
  EXPECT_EQ(s.Access(), PrefAccess::Memory);
  EXPECT_NE(s.Problem().find("cannot be used"), std::string::npos) << s.Problem();
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "progress cannot be saved"));
  s.SetInt("LocalCoins", 9);
  EXPECT_EQ(s.GetInt("LocalCoins"), 9) << "play goes on in memory";
  EXPECT_FALSE(s.Flush()) << "and says the progress is not on disk";
  EXPECT_EQ(Slurp(notAFolder), "someone's notes\n");
}

TEST_F(StoreFailures, ASecondInstanceReadsTheProgressAndNeverWritesIt) {
  SaveCoins(1234);
  // ready tells the parent that the child has tried to open the store; done lets the child exit.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    PrefStore s;
    char c = s.Open(File) ? 'y' : 'n';
    // The child blocks in the read with its store open, which keeps the lock held for as long as
    // the parent tests against it.
    if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) != 1) _exit(3);
    // _exit runs no destructors, so the store is never closed in an orderly way: the lock must go
    // away with the process.
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  {
    rw::LogCapture log;
    PrefStore second;
    EXPECT_FALSE(second.Open(File));
    EXPECT_EQ(second.Access(), PrefAccess::ReadOnly);
    EXPECT_EQ(second.GetInt("LocalCoins"), 1234);
    EXPECT_NE(second.Problem().find("process " + std::to_string(first)), std::string::npos) << second.Problem();
    EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "another Rugwright"));
    second.SetInt("LocalCoins", 1);
    EXPECT_FALSE(second.Flush());
  }
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PrefStore after;
  ASSERT_TRUE(after.Open(File)) << "the first one's lock went with it";
  EXPECT_EQ(after.GetInt("LocalCoins"), 1234);
}

TEST_F(StoreFailures, AFlushWaitsForAnotherConnectionsLock) {
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, before any statement writes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  // Frees the lock after 400 ms, when the main thread should already be in Flush, so Flush has to
  // wait instead of failing at the first try.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  });
  s.SetInt("LocalCoins", 77);
  // An EXPECT, since leaving the test here would destroy a thread that was not joined and end the
  // program.
  EXPECT_TRUE(s.Flush()) << s.Problem();
  release.join();
  sqlite3_close(other);
  s.Close();
  PrefStore again;
  ASSERT_TRUE(again.Open(File));
  EXPECT_EQ(again.GetInt("LocalCoins"), 77);
}

// Rows that do not fit their type are refused one by one; the rest of the file loads, and a
// copy of the file as it was is kept before anything overwrites the refused rows.
TEST_F(StoreFailures, RowsOutOfRangeOrOfAnUnknownTypeAreRefusedAndTheRestLoads) {
  SaveCoins(1);
  struct Case {
    const char* Key;
    const char* Row;  // type, value
    bool Loads;
  };
  // The numbers sit just past or right at the limits: -2147483649 is one below the lowest 32-bit
  // int and 2147483647 is the highest; 1e39 exceeds the largest float, while the ToolsVolume value
  // is the lowest finite one. Type 7 is not a known type, and an integer 3 under the float type
  // loads as 3.0.
  const Case cases[] = {
      {"LocalCoins", "0, 99999999999", false},  {"Jems", "0, -2147483649", false},
      {"Level", "0, 'seven'", false},           {"Mystery", "7, 3", false},
      {"WaterRemaining", "1, 1e39", false},     {"MusicVolume", "1, x'00ff'", false},
      {"PlayerName", "2, 42", false},           {"Id", "0, 2147483647", true},
      {"TotalScore", "1, 3", true},             {"ToolsVolume", "1, -3.4028234663852886e38", true},
  };
  for (const Case& c : cases)
    Sql(File, std::string("INSERT OR REPLACE INTO prefs VALUES('") + c.Key + "', " + c.Row + ");");
  Sql(File, "INSERT INTO prefs VALUES('Other', 2, 'kept');");
  rw::LogCapture log;
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  for (const Case& c : cases) {
    EXPECT_EQ(s.HasKey(c.Key), c.Loads) << c.Key;
    if (!c.Loads) {
      EXPECT_TRUE(log.Contains(rw::LogLevel::Error, std::string("saved ") + c.Key)) << c.Key;
    }
  }
  EXPECT_EQ(s.GetInt("Id"), 2147483647);
  EXPECT_EQ(s.GetFloat("TotalScore"), 3.0f);
  EXPECT_EQ(s.GetString("Other"), "kept");
  // Seven of the ten cases are marked as not loading; the row Other is not among the refused.
  EXPECT_EQ(s.RefusedKeys().size(), 7u);
  ASSERT_FALSE(s.RefusedCopyPath().empty());
  // The quit-time save writes the default over the refused coins; the copy still has them.
  s.SetInt("LocalCoins", 500);
  ASSERT_TRUE(s.Flush());
  s.Close();
  PrefStore copy;
  sqlite3* db = nullptr;
  // Opened through SQLite directly and read-only: the store itself would refuse this row, and the
  // copy must not change.
  ASSERT_EQ(sqlite3_open_v2(s.RefusedCopyPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='LocalCoins'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 0), 99999999999);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoreFailures, ThousandsOfRefusedRowsLogAFewLinesOfBoundedLength) {
  SaveCoins(1);
  // Makes 5000 rows whose text value does not fit type 0, with keys of over 5000 characters: K,
  // the row number and 5000 times x.
  Sql(File,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
      "INSERT INTO prefs SELECT 'K' || i || printf('%.*c', 5000, 'x'), 0, 'text' FROM n;");
  rw::LogCapture log;
  PrefStore s;
  ASSERT_TRUE(s.Open(File));
  EXPECT_EQ(s.RefusedKeys().size(), 5000u);
  size_t lines = 0;
  for (const rw::LogLine& l : log.Lines()) {
    // A single key is longer than this limit, so a log line cannot quote it whole.
    EXPECT_LT(l.Text.size(), 1000u);
    lines += l.Text.find("prefs:") != std::string::npos;
  }
  EXPECT_LE(lines, 25u);
  EXPECT_EQ(s.GetInt("LocalCoins"), 1);
}

// Real mounts: a full disk and a read-only one. They need root (mount); elsewhere they skip.
class StoreOnAMount : public StoreFailures {
 protected:
  // Stays empty when SetUp skips, which tells TearDown that there is nothing to unmount.
  fs::path Mount;
  void SetUp() override {
    StoreFailures::SetUp();
    if (!Root()) GTEST_SKIP() << "mounting a small or read-only disk needs root";
    Mount = Dir / "disk";
    fs::create_directories(Mount);
  }
  void TearDown() override {
    // Must come before the folder is removed, as a mount point in use cannot be deleted.
    // MNT_DETACH works even with files still open, and the result is ignored because the mount
    // itself may have been skipped.
    if (!Mount.empty()) ::umount2(Mount.c_str(), MNT_DETACH);
    StoreFailures::TearDown();
  }
};

TEST_F(StoreOnAMount, AFullDiskKeepsTheSaveAndSavesOnceThereIsRoom) {
  if (::mount("tmpfs", Mount.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "tmpfs cannot mount here";
  File = (Mount / "prefs.sqlite").string();
  SaveCoins(4321);
  // Fill the disk to the last byte.
  {
    // Whole blocks until a write fails; flushing each time makes the full disk show at once
    // instead of hiding in the stream's buffer.
    std::ofstream fill(Mount / "filler", std::ios::binary);
    std::string block(4096, 'f');
    while (fill.write(block.data(), block.size())) fill.flush();
  }
  {
    std::ofstream last(Mount / "filler2", std::ios::binary);
    // Single bytes take up a rest too small for a 4096-byte block.
    for (int i = 0; i < 4096 && last.put('f'); ++i) last.flush();
  }
  rw::LogCapture log;
  PrefStore s;
  s.Open(File);
  EXPECT_TRUE(s.MovedAsidePath().empty()) << "a full disk is not a damaged file";
  EXPECT_EQ(s.GetInt("LocalCoins"), 4321);
  // A large value needs new space, so the flush cannot succeed by reusing room inside the file.
  s.SetString("Big", std::string(200000, 'b'));
  s.SetInt("LocalCoins", 5000);
  EXPECT_FALSE(s.Flush());
  EXPECT_FALSE(s.Problem().empty());
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "progress cannot be saved"));
  fs::remove(Mount / "filler");
  fs::remove(Mount / "filler2");
  EXPECT_TRUE(s.Flush()) << "room again: the kept changes are written";
  EXPECT_TRUE(s.Problem().empty());
  s.Close();
  PrefStore again;
  ASSERT_TRUE(again.Open(File));
  EXPECT_EQ(again.GetInt("LocalCoins"), 5000);
  EXPECT_EQ(again.GetString("PlayerName"), "Ada");
}

TEST_F(StoreOnAMount, AReadOnlyDiskIsReadAndWrittenOnceItIsWritable) {
  if (::mount("tmpfs", Mount.c_str(), "tmpfs", 0, "size=4m") != 0) GTEST_SKIP() << "tmpfs cannot mount here";
  File = (Mount / "prefs.sqlite").string();
  SaveCoins(2468);
  // A remount changes the flags alone, so source and type may be null; the save stays in place.
  ASSERT_EQ(::mount(nullptr, Mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  rw::LogCapture log;
  PrefStore s;
  EXPECT_FALSE(s.Open(File));
  EXPECT_TRUE(s.MovedAsidePath().empty());
  EXPECT_EQ(s.Access(), PrefAccess::ReadOnly);
  EXPECT_EQ(s.GetInt("LocalCoins"), 2468);
  EXPECT_NE(s.Problem().find("read-only"), std::string::npos) << s.Problem();
  s.SetInt("LocalCoins", 2500);
  EXPECT_FALSE(s.Flush());
  ASSERT_EQ(::mount(nullptr, Mount.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
  // The same store, not reopened, has to find the disk writable again and save the pending 2500.
  EXPECT_TRUE(s.Flush()) << s.Problem();
  s.Close();
  PrefStore again;
  ASSERT_TRUE(again.Open(File));
  EXPECT_EQ(again.GetInt("LocalCoins"), 2500);
}

// A read-only save file leaves a read-only -shm behind; once the file is writable again the
// game saves. Permissions do not bind root, so this runs as an ordinary user (a child
// process that drops root when the test runs as root).
TEST_F(StoreFailures, AReadOnlyFileThatBecomesWritableIsWrittenAgain) {
  SaveCoins(1357);
  fs::permissions(File, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Runs the body in a child and returns its exit code, or 100 plus the signal number if it was
  // killed. Codes 1 to 5 come from the bodies, 90 and 91 from the preparation, so a failed
  // comparison shows the step that went wrong.
  auto asUser = [&](const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
      if (Root()) {
        // Ownership is handed over while still root, and the folder goes too because side files
        // are created in it.
        if (::chown(Dir.c_str(), 65534, 65534) != 0 || ::chown(File.c_str(), 65534, 65534) != 0) _exit(90);
        for (const char* suffix : {"-wal", "-shm", ".lock"}) {
          if (::chown((File + suffix).c_str(), 65534, 65534) != 0 && errno != ENOENT) _exit(90);
        }
        // Group first: once the user id is given up, the process may no longer change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(91);
      }
      rw::Log::SetPrintEnabled(false);
      // _exit keeps the child from running the test program's own cleanup and remaining tests.
      _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  };
  // 0: read, not writable, said so.
  EXPECT_EQ(asUser([&] {
              PrefStore s;
              if (s.Open(File)) return 1;
              if (s.GetInt("LocalCoins") != 1357) return 2;
              if (s.Problem().find("read-only") == std::string::npos) return 3;
              return 0;
            }),
            0);
  std::error_code ec;
  fs::permissions(File, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, ec);
  // A new process, so nothing but the files on disk carries over from the read-only run.
  EXPECT_EQ(asUser([&] {
              PrefStore s;
              if (!s.Open(File)) return 4;
              s.SetInt("LocalCoins", 1400);
              return s.Flush() ? 0 : 5;
            }),
            0);
  PrefStore again;
  ASSERT_TRUE(again.Open(File));
  EXPECT_EQ(again.GetInt("LocalCoins"), 1400);
}
