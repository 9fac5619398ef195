#pragma once
// The top of the leaderboard, kept between requests: every game that opens its board asks
// for the same 20 rows. This server's writes (sign-ups, scores) invalidate it; with
// PostgreSQL, where other servers write too, it also expires after a short time.
// A load that raced with a write is never stored (generation check).

#include "server/src/PlayerStore.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace rws {

class LeaderboardCache {
 public:
  explicit LeaderboardCache(double maxAgeSeconds) : MaxAge_(maxAgeSeconds) {}  // 0: only writes invalidate
  using Rows = std::shared_ptr<const std::vector<LeaderRow>>;
  // The top `depth` rows, from the cache or from `load`.
  Rows Top(std::int64_t depth, const std::function<std::vector<LeaderRow>(std::int64_t)>& load);
  void Invalidate();
  bool Has(std::int64_t depth);  // a fresh copy of at least `depth` rows is kept

 private:
  std::mutex Mutex_;
  Rows Rows_;
  std::int64_t Depth_ = 0;
  std::uint64_t Generation_ = 0;
  std::chrono::steady_clock::time_point LoadedAt_;
  double MaxAge_;
};

}  // namespace rws
