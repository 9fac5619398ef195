/*
 * Keeps one immutable snapshot of the top rows and cuts replies out of text serialised once. A
 * request gets the kept snapshot or runs the loader with the mutex released, so a slow load does
 * not block other callers. Writes bump a generation counter, and a load is stored only if the
 * counter still has the value read before it began. Snapshots are shared pointers, so a caller can
 * go on using one after it is dropped or replaced.
 */
#include "server/src/LeaderboardCache.h"

#include "server/src/JsonWriter.h"

#include <algorithm>

namespace rws {

LeaderboardTop::LeaderboardTop(std::vector<LeaderRow> rows) : Rows(std::move(rows)) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("data").BeginArray();
  Start_ = w.Text().size();
  Ends_.reserve(Rows.size());
  for (const auto& row : Rows) {
    w.BeginObject().Key("id").Int(row.Id).Key("name").String(row.Name).Key("score").Real(row.Score).EndObject();
    // Measured before the next row begins, so a reply cut here ends without a trailing comma.
    Ends_.push_back(w.Text().size());
  }
  Json_ = w.Take();
}

std::string LeaderboardTop::Reply(std::size_t limit) const {
  // With 20 rows, limit 5 cuts at Ends_[4] and limit 50 is clamped to Ends_[19]; limit 0 or an
  // empty table gives an empty array.
  std::size_t end = limit == 0 || Ends_.empty() ? Start_ : Ends_[std::min(limit, Ends_.size()) - 1];
  std::string out;
  out.reserve(end + 2);
  out.append(Json_, 0, end);
  out += "]}";
  return out;
}

LeaderboardCache::Rows LeaderboardCache::Top(std::int64_t depth, const Loader& load) {
  std::uint64_t generation;
  {
    std::lock_guard lock(Mutex_);
    bool fresh = MaxAge_ <= 0 ||
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - LoadedAt_).count() < MaxAge_;
    if (Rows_ && Depth_ >= depth && fresh) return Rows_;
    generation = Generation_;
  }
  return LoadAndKeep(depth, load, generation);
}

void LeaderboardCache::Reload(std::int64_t depth, const Loader& load) {
  std::uint64_t generation;
  {
    std::lock_guard lock(Mutex_);
    generation = Generation_;
  }
  LoadAndKeep(depth, load, generation);
}

// A load that raced with a write is returned but not kept.
LeaderboardCache::Rows LeaderboardCache::LoadAndKeep(std::int64_t depth, const Loader& load, std::uint64_t generation) {
  auto rows = std::make_shared<const LeaderboardTop>(load(depth));
  std::lock_guard lock(Mutex_);
  if (Generation_ == generation) {
    Rows_ = rows;
    // The depth asked for, not the rows received: 7 players loaded at depth 20 still satisfy a
    // request for 20.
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

void LeaderboardCache::Changed(std::int64_t id, double score) {
  std::lock_guard lock(Mutex_);
  ++Generation_;  // a load already running may have read the rows from before
  if (!Rows_) return;
  const auto& rows = Rows_->Rows;
  // Rows short of the depth are every player there is: any change shows.
  bool reaches = static_cast<std::int64_t>(rows.size()) < Depth_ || rows.empty();
  if (!reaches) {
    const auto& last = rows.back();
    reaches = score > last.Score || (score == last.Score && id < last.Id);  // ahead of the last row
  }
  // A listed player whose score fell can fail the comparison above, so the ids are searched too.
  for (std::size_t i = 0; i < rows.size() && !reaches; ++i) reaches = rows[i].Id == id;
  if (reaches) Rows_.reset();
}

}  // namespace rws
