#pragma once
// The top of the leaderboard, kept between requests: every game that opens its board asks
// for the same 20 rows. This server's writes (sign-ups, scores) that reach it invalidate it; with
// PostgreSQL, where other servers write too, it also expires after a short time.
// A load that raced with a write is never stored (generation check).

#include "server/src/PlayerStore.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rws {

// The top rows, and the leaderboard reply for them written once per change rather than once
// per request: a reply for fewer rows is a prefix of it.
struct LeaderboardTop {
  explicit LeaderboardTop(std::vector<LeaderRow> rows);
  std::vector<LeaderRow> Rows;
  // The reply's body for the first `limit` rows (fewer when there are fewer).
  std::string Reply(std::size_t limit) const;

 private:
  std::string Json_;               // the reply for every row, without its closing "]}"
  std::vector<std::size_t> Ends_;  // Json_'s length up to the end of each row
  std::size_t Start_ = 0;          // and up to the first row
};

class LeaderboardCache {
 public:
  explicit LeaderboardCache(double maxAgeSeconds) : MaxAge_(maxAgeSeconds) {}  // 0: only writes invalidate
  using Rows = std::shared_ptr<const LeaderboardTop>;
  using Loader = std::function<std::vector<LeaderRow>(std::int64_t depth)>;
  // The top `depth` rows, from the cache or from `load`.
  Rows Top(std::int64_t depth, const Loader& load);
  // Loads again now, so that requests keep finding a fresh copy (the refresher's work when
  // other servers write to the same database).
  void Reload(std::int64_t depth, const Loader& load);
  // A player's score is now `score` (0 for a sign-up): the kept rows go only if the player is
  // among them or now belongs there.
  void Changed(std::int64_t id, double score);
  bool Has(std::int64_t depth);  // a fresh copy of at least `depth` rows is kept

 private:
  Rows LoadAndKeep(std::int64_t depth, const Loader& load, std::uint64_t generation);
  std::mutex Mutex_;
  Rows Rows_;
  std::int64_t Depth_ = 0;
  std::uint64_t Generation_ = 0;
  std::chrono::steady_clock::time_point LoadedAt_;
  double MaxAge_;
};

}  // namespace rws
