#include "server/src/RankIndex.h"

#include "server/src/Db.h"
#include "server/src/PlayerStore.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace rws {
namespace {

using Key = std::pair<double, std::int64_t>;  // (-score, id): leaderboard order under std::less
using OrderTree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct RankIndex::Tree {
  OrderTree Order;
  std::unordered_map<std::int64_t, double> Scores;
  std::unordered_map<std::string, std::int64_t> Ids;
  void Set(std::int64_t id, double score) {
    auto [it, fresh] = Scores.try_emplace(id, score);
    if (!fresh) {
      if (it->second == score) return;
      Order.erase(Key{-it->second, id});
      it->second = score;
    }
    Order.insert(Key{-score, id});
  }
};

RankIndex::RankIndex(double refreshSeconds) : Tree_(std::make_unique<Tree>()), RefreshSeconds_(refreshSeconds) {}
RankIndex::~RankIndex() = default;

namespace {

// A change is stamped before its transaction commits, so one committed just after a refresh
// may carry a stamp older than the newest that refresh saw: each refresh reads back this far.
constexpr std::int64_t CommitLagMs = 5000;

}  // namespace

void RankIndex::Load(Db& db) {
  auto fresh = std::make_unique<Tree>();
  // Rows changed after the load carry a later stamp than the clock now. Rows never stamped (0,
  // from before stamps were kept) must not pull the next refresh back to the start of time:
  // that would read the whole table every interval.
  std::int64_t newest = DatabaseClockMs(db);
  for (const auto& row : db.Exec("SELECT id, score, changed_at, name FROM players").Rows) {
    fresh->Set(row.Int(0), row.Real(1));
    fresh->Ids.emplace(row.Text(3), row.Int(0));
    newest = std::max(newest, row.Int(2));
  }
  std::unique_lock lock(Mutex_);
  Tree_ = std::move(fresh);
  NewestChange_ = newest;
  LoadedAt_ = Now();
}

std::size_t RankIndex::RefreshIfStale(Db& db) {
  if (RefreshSeconds_ <= 0) return 0;
  std::int64_t since = 0;
  {
    std::shared_lock lock(Mutex_);
    if (Now() - LoadedAt_ < RefreshSeconds_) return 0;
    since = NewestChange_ - CommitLagMs;
  }
  {
    std::lock_guard lock(ReloadMutex_);
    if (Reloading_) return 0;
    Reloading_ = true;
    DuringReload_.clear();
  }
  // Only the rows changed since the last look (other servers' sign-ups and scores, and this
  // server's own, which are already in): a few rows a second, not the whole table.
  DbResult changed;
  try {
    changed = db.Exec("SELECT id, score, changed_at, name FROM players WHERE changed_at >= $1", {since});
  } catch (...) {
    std::lock_guard lock(ReloadMutex_);
    Reloading_ = false;
    throw;
  }
  std::unique_lock lock(Mutex_);
  std::lock_guard reload(ReloadMutex_);
  for (const auto& row : changed.Rows) {
    Tree_->Set(row.Int(0), row.Real(1));
    Tree_->Ids.emplace(row.Text(3), row.Int(0));
    NewestChange_ = std::max(NewestChange_, row.Int(2));
  }
  // This server's writes made while the rows were read are newer than what was read.
  for (auto [id, score] : DuringReload_) Tree_->Set(id, score);
  LoadedAt_ = Now();
  Reloading_ = false;
  return changed.Rows.size();
}

void RankIndex::Set(std::int64_t id, double score) {
  std::unique_lock lock(Mutex_);
  Tree_->Set(id, score);
  std::lock_guard reload(ReloadMutex_);
  if (Reloading_) DuringReload_.emplace_back(id, score);
}

void RankIndex::Add(std::int64_t id, const std::string& name, double score) {
  Set(id, score);
  std::unique_lock lock(Mutex_);
  Tree_->Ids.emplace(name, id);
}

std::optional<RankIndex::Standing> RankIndex::Find(const std::string& name) const {
  std::shared_lock lock(Mutex_);
  auto id = Tree_->Ids.find(name);
  if (id == Tree_->Ids.end()) return std::nullopt;
  auto score = Tree_->Scores.find(id->second);
  if (score == Tree_->Scores.end()) return std::nullopt;
  auto ahead = static_cast<std::int64_t>(Tree_->Order.order_of_key(Key{-score->second, id->second}));
  return Standing{id->second, ahead + 1, score->second};
}

std::int64_t RankIndex::Rank(std::int64_t id, double score) {
  // Counts the players ahead of (score, id) without writing: the index may hold an older or
  // newer score for this player than the one just read, and must not be set back to it.
  std::shared_lock lock(Mutex_);
  auto ahead = static_cast<std::int64_t>(Tree_->Order.order_of_key(Key{-score, id}));
  auto it = Tree_->Scores.find(id);
  if (it != Tree_->Scores.end() && it->second > score) --ahead;  // its own entry, counted above
  return ahead + 1;
}

std::size_t RankIndex::Size() const {
  std::shared_lock lock(Mutex_);
  return Tree_->Scores.size();
}

}  // namespace rws
