/*
 * Builds the backend, prepares its database, and starts and stops serving. The constructor checks
 * the configuration, builds the parts, migrates the schema and loads the rank index, all before
 * Start can be called. With PostgreSQL, Start also launches a thread that refreshes ranks and the
 * leaderboard; with SQLite there is a write queue instead. Stop is passed to the transport only,
 * while Wait waits for the transport and then joins the refresher.
 */
#include "server/src/RugServer.h"

#include "packaging/Version.h"
#include "server/src/Api.h"
#include "server/src/DbPool.h"
#include "server/src/FanList.h"
#include "server/src/HttpServer.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/Metrics.h"
#include "server/src/PlayerStore.h"
#include "server/src/RankIndex.h"
#include "server/src/RateLimiter.h"
#include "server/src/WriteQueue.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <thread>
#include <stdexcept>

namespace rws {

// Members are built in declaration order and destroyed in reverse: the transport goes before the
// Api it was given, and the pool goes last. Put a new member above those that are constructed from
// it.
struct RugServer::Parts {
  // With 16 workers and Threads 0 on an 8-core machine this gives 1 + 16 + 8 = 25. The max covers
  // hardware_concurrency returning 0 when it cannot tell.
  explicit Parts(const ServerConfig& c)
      // Workers, I/O threads (which answer SQLite reads) and the rank refresher each may hold one connection.
      : Pool(c.DatabaseLocation(),
             1 + c.DbWorkers + (c.Threads ? c.Threads : std::max(1u, std::thread::hardware_concurrency()))),
        Limiter(c.RateLimit, c.RateBurst),
        Ranks(IsPostgresUrl(c.DatabaseLocation()) ? c.RankRefreshSeconds : 0.0),
        Board(IsPostgresUrl(c.DatabaseLocation()) ? c.RankRefreshSeconds : 0.0),
        Writes(IsPostgresUrl(c.DatabaseLocation()) ? nullptr : std::make_unique<WriteQueue>(c.DatabaseLocation())),
        TheApi(c, Pool, Fans, TheMetrics, Limiter, Ranks, Board, Writes.get()),
        Http(c, TheApi, TheMetrics) {}
  DbPool Pool;
  FanList Fans;
  Metrics TheMetrics;
  RateLimiter Limiter;
  RankIndex Ranks;
  LeaderboardCache Board;
  std::unique_ptr<WriteQueue> Writes;  // SQLite only
  Api TheApi;
  HttpServer Http;
  // PostgreSQL: anonymous ranks come from the index without touching the database, so the
  // index is kept within --rank-refresh of other servers' writes here; so is the leaderboard's
  // top, loaded again at twice that pace so that no request finds it expired and waits.
  std::mutex RefreshMutex;
  std::condition_variable RefreshWake;
  bool RefreshStop = false;
  std::thread Refresher;
  void StartRefresher(double seconds, std::int64_t depth) {
    Refresher = std::thread([this, seconds, depth] {
      std::unique_lock lock(RefreshMutex);
      // The predicate is tested before sleeping too, so a stop requested during a refresh is not
      // missed. With 1.0 second the wait is 0.5.
      while (!RefreshWake.wait_for(lock, std::chrono::duration<double>(seconds / 2), [this] { return RefreshStop; })) {
        // Released during the queries so that StopRefresher can set the flag meanwhile; its join
        // still waits for them to end.
        lock.unlock();
        try {
          auto lease = Pool.Acquire();
          Ranks.RefreshIfStale(*lease);
          Board.Reload(depth, [&](std::int64_t rows) { return PlayerStore(*lease).Top(rows); });
        } catch (const DbError& e) {
          spdlog::warn("ranks: refresh failed: {}", e.what());
        }
        lock.lock();
      }
    });
  }
  void StopRefresher() {
    {
      std::lock_guard lock(RefreshMutex);
      RefreshStop = true;
    }
    RefreshWake.notify_all();
    // Wait and ~Parts both get here, and a thread can be joined only once.
    if (Refresher.joinable()) Refresher.join();
  }
  ~Parts() { StopRefresher(); }
};

RugServer::RugServer(ServerConfig config) : Config_(std::move(config)) {
  if (auto why = CheckServerConfig(Config_); !why.empty()) throw std::runtime_error("config: " + why);
  if (Config_.Database.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(Config_.DataDir, ec);
    if (ec) throw std::runtime_error("config: cannot create data folder " + Config_.DataDir + ": " + ec.message());
  }
  Parts_ = std::make_unique<Parts>(Config_);
  if (!Config_.FansFile.empty()) Parts_->Fans = FanList::Load(Config_.FansFile);
  try {
    auto lease = Parts_->Pool.Acquire();
    // On a new database the tables must exist before the index can be loaded from them.
    MigrateSchema(*lease);
    Parts_->Ranks.Load(*lease);
    spdlog::info("database: {} at schema version {}", RedactDbLocation(Config_.DatabaseLocation()),
                 SchemaVersion(*lease));
  } catch (const DbError& e) {
    throw std::runtime_error(std::string("database: ") + e.what());
  }
}

// Defined here because unique_ptr needs the complete Parts to delete it.
RugServer::~RugServer() = default;

std::uint16_t RugServer::Start() {
  auto port = Parts_->Http.Start();
  // Assigning to a thread that is still joinable would end the process, so a running refresher is
  // kept.
  if (IsPostgresUrl(Config_.DatabaseLocation()) && !Parts_->Refresher.joinable())
    Parts_->StartRefresher(Config_.RankRefreshSeconds, Config_.LeaderboardMax);
  return port;
}
void RugServer::Stop() { Parts_->Http.Stop(); }
void RugServer::Wait() {
  Parts_->Http.Wait();
  Parts_->StopRefresher();
}
std::uint16_t RugServer::MetricsPort() const { return Parts_->Http.MetricsPort(); }

void SetUpLogging(const std::string& level) {
  spdlog::set_level(spdlog::level::from_str(level));
  spdlog::set_pattern("%Y-%m-%dT%H:%M:%S.%e %^%l%$ %v");
}

const char* ServerVersion() { return rwbuild::VersionNumber(); }

}  // namespace rws
