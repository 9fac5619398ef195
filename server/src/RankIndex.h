#pragma once
// Every player's (score, id) in an order-statistics tree, so a rank — the number of players
// ahead in leaderboard order, plus one — costs O(log n) instead of counting index rows in the
// database (with 100,000 players the count was the slowest request by far).
//
// The database stays the truth. The index is loaded from it at start; this server's own
// writes update it as they commit, in commit order. With SQLite only one server writes, so it is exact. With
// PostgreSQL other servers write too, so when older than the refresh interval it reads the
// rows changed since (each row carries the database time of its last change); writes made
// here during a refresh are replayed on top of it. A rank is computed for the
// score just read from the database (the player's own entry does not count), so a reply's
// rank and score always agree.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

namespace rws {

class Db;

class RankIndex {
 public:
  explicit RankIndex(double refreshSeconds);  // 0: never reload
  ~RankIndex();
  void Load(Db& db);
  // Reads the rows changed since the last look from `db` when stale (one thread at a time;
  // the others keep using the index as it is). Returns how many rows it read.
  std::size_t RefreshIfStale(Db& db);
  void Set(std::int64_t id, double score);
  void Add(std::int64_t id, const std::string& name, double score);  // a sign-up
  std::int64_t Rank(std::int64_t id, double score);
  // A registered name's place from memory alone (the index knows every name it has loaded or
  // been told of), so an anonymous rank request never waits on the database.
  struct Standing {
    std::int64_t Id, Rank;
    double Score;
  };
  std::optional<Standing> Find(const std::string& name) const;
  std::size_t Size() const;

 private:
  struct Tree;
  mutable std::shared_mutex Mutex_;
  std::unique_ptr<Tree> Tree_;
  double RefreshSeconds_;
  double LoadedAt_ = 0;
  std::int64_t NewestChange_ = 0;  // the newest change time read, database clock, ms
  std::mutex ReloadMutex_;
  bool Reloading_ = false;
  std::vector<std::pair<std::int64_t, double>> DuringReload_;
};

}  // namespace rws
