// The rank index against the database alone (no server): a refresh reads what changed since
// the last look, and only that, also on a database whose rows were never stamped.
#include "server/src/Db.h"
#include "server/src/PlayerStore.h"
#include "server/src/RankIndex.h"
#include "tests/server/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

class RankRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = rwtest::TempFolder();
    Location = rwtest::FreshDatabase(Folder);
    Database = rws::OpenDb(Location);
    rws::MigrateSchema(*Database);
    // Players from before change stamps were kept: every row at changed_at 0.
    for (int i = 1; i <= 40; ++i)
      Database->Exec("INSERT INTO players (name, token_hash, score, registered_at, changed_at) VALUES ($1, 'x', $2, 0, 0)",
                     {"p" + std::to_string(i), static_cast<double>(i)});
  }
  void TearDown() override {
    Database.reset();
    rwtest::DropDatabase(Location);
    std::error_code ec;
    std::filesystem::remove_all(Folder, ec);
  }
  static void PastTheInterval() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  std::string Folder, Location;
  std::unique_ptr<rws::Db> Database;
};

TEST_F(RankRefreshTest, ARefreshReadsOnlyWhatChanged) {
  rws::RankIndex ranks(0.01);
  ranks.Load(*Database);
  ASSERT_EQ(ranks.Size(), 40u);
  EXPECT_EQ(ranks.Find("p40")->Rank, 1);
  PastTheInterval();
  EXPECT_EQ(ranks.RefreshIfStale(*Database), 0u) << "unstamped rows are not read again at every refresh";

  // Another server's writes: a score change and a sign-up, stamped by the database's clock.
  auto p3 = Database->Exec("SELECT id FROM players WHERE name = 'p3'").Rows.at(0).Int(0);
  rws::PlayerStore(*Database).SetScore(p3, 1000.0);
  rws::PlayerStore(*Database).Register("late", "late", "x");
  PastTheInterval();
  EXPECT_EQ(ranks.RefreshIfStale(*Database), 2u);
  EXPECT_EQ(ranks.Find("p3")->Rank, 1);
  EXPECT_EQ(ranks.Find("p40")->Rank, 2);
  ASSERT_TRUE(ranks.Find("late").has_value());
  EXPECT_EQ(ranks.Find("late")->Rank, 41);
  EXPECT_EQ(ranks.RefreshIfStale(*Database), 0u) << "not stale yet";
}

}  // namespace
