#pragma once
// The game's backend protocol: one request in, one reply out, independent of the transport.
// Runs on a database worker thread (it blocks on the database). Every failure is an HTTP
// error status with a JSON body {"success":false,"msg":"..."}; the game shows "msg" at sign-up.
// The calls are a table (ApiRoutes.cpp) of method, path, error shape and one handler each.

#include "server/src/PlayerStore.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace rws {

struct ServerConfig;
class DbPool;
class FanList;
class Metrics;
class RateLimiter;
class RankIndex;
class LeaderboardCache;
class WriteQueue;

struct ApiRequest {
  std::string Method;  // "GET", "POST", ...
  std::string Target;  // path and query, as received
  std::optional<std::string> Token;  // the "x-auth-token" header
  std::string Body;
  std::string Client;  // remote address, for rate limits
  bool FromLoopback = false;  // the peer is on this machine
  bool OnMetricsListener = false;  // came in on --metrics-listen
  // Set when an attempt to answer at once counted the request against the rate limit and
  // then handed it to a worker: it is not counted twice.
  bool RateCounted = false;
};

struct ApiResponse {
  int Status = 200;
  std::string ContentType = "application/json";
  std::string Body;
  std::string Endpoint = "not_found";  // metrics label
  std::string Allow;                   // for 405
  std::string CacheControl = "no-store";
  bool RetryAfter = false;  // for 429
};

// How a call's failures are written. The game reads most failure texts from "msg", but the
// top-fans call's from "message".
enum class ErrorShape { Msg, MsgAndMessage };

class Api {
 public:
  Api(const ServerConfig& config, DbPool& pool, const FanList& fans, Metrics& metrics, RateLimiter& limiter,
      RankIndex& ranks, LeaderboardCache& board, WriteQueue* writes);
  ApiResponse Handle(const ApiRequest& request);
  // The reply when it can be made without waiting: SQLite reads (microseconds; WAL readers
  // never wait for the writer), anything that needs no database, and an anonymous rank the
  // index knows. Otherwise nullopt, and the request goes to a worker for Handle.
  std::optional<ApiResponse> AnswerAtOnce(ApiRequest& request);

  struct Call;
  struct Route;

 private:
  struct Context;
  ApiResponse Dispatch(const ApiRequest& request, Call& call);
  // Handle, or nullopt when `atOnce` and the handler would have to wait for the database.
  std::optional<ApiResponse> Answer(const ApiRequest& request, bool atOnce);
  const Route* Find(const std::string& path) const;
  // Runs a change through the group-commit queue (SQLite) or on this request's connection;
  // `afterCommit` follows once it is durable, in commit order.
  void Write(Context& ctx, const std::function<void(PlayerStore&)>& change,
             const std::function<void()>& afterCommit = {});

  // One handler per call.
  ApiResponse Register(Call& call);
  ApiResponse GetRank(Call& call);
  ApiResponse Leaderboard(Call& call);
  ApiResponse UpdateScore(Call& call);
  ApiResponse UpdateCoins(Call& call);
  ApiResponse UpdateNotification(Call& call);
  ApiResponse TopFans(Call& call);
  ApiResponse Health(Call& call);
  ApiResponse MetricsText(Call& call);
  ApiResponse Page(Call& call);
  ApiResponse FanPicture(Call& call);
  std::variant<PlayerRecord, ApiResponse> Authorise(Call& call, std::optional<PlayerRecord> found);
  std::string CoinsTooLarge() const;
  static ApiResponse RankReply(const std::string& name, std::int64_t rank, double score, std::int64_t coins = 0,
                               std::int64_t bonus = 0, const std::string& notification = {}, bool notify = false);
  std::variant<PlayerRecord, ApiResponse> PlayerToChange(Call& call, const char* field);

  const ServerConfig& Config_;
  DbPool& Pool_;
  const FanList& Fans_;
  Metrics& Metrics_;
  RateLimiter& Limiter_;
  RankIndex& Ranks_;
  LeaderboardCache& Board_;
  WriteQueue* Writes_;
};

// Shared with the transport for the replies it makes itself (400, 413, 431).
std::string FailureBody(const std::string& msg, ErrorShape shape = ErrorShape::Msg);

}  // namespace rws
