#include "server/src/LeaderboardCache.h"

namespace rws {

LeaderboardCache::Rows LeaderboardCache::Top(std::int64_t depth,
                                             const std::function<std::vector<LeaderRow>(std::int64_t)>& load) {
  std::uint64_t generation;
  {
    std::lock_guard lock(Mutex_);
    bool fresh = MaxAge_ <= 0 ||
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - LoadedAt_).count() < MaxAge_;
    if (Rows_ && Depth_ >= depth && fresh) return Rows_;
    generation = Generation_;
  }
  auto rows = std::make_shared<const std::vector<LeaderRow>>(load(depth));
  std::lock_guard lock(Mutex_);
  if (Generation_ == generation) {
    Rows_ = rows;
    Depth_ = depth;
    LoadedAt_ = std::chrono::steady_clock::now();
  }
  return rows;
}

bool LeaderboardCache::Has(std::int64_t depth) {
  std::lock_guard lock(Mutex_);
  return Rows_ && Depth_ >= depth &&
         (MaxAge_ <= 0 || std::chrono::duration<double>(std::chrono::steady_clock::now() - LoadedAt_).count() < MaxAge_);
}

void LeaderboardCache::Invalidate() {
  std::lock_guard lock(Mutex_);
  ++Generation_;
  Rows_.reset();
}

}  // namespace rws
