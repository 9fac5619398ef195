#pragma once
// The game's backend protocol: one request in, one reply out, independent of the transport.
// Runs on a database worker thread (it blocks on the database). Every failure is an HTTP
// error status with a JSON body {"success":false,"msg":"..."}; the game shows "msg" at sign-up.

#include <functional>
#include <optional>
#include <string>

namespace rws {

struct ServerConfig;
class DbPool;
class FanList;
class Metrics;
class RateLimiter;
class RankIndex;
class LeaderboardCache;
class PlayerStore;
class WriteQueue;

struct ApiRequest {
  std::string Method;  // "GET", "POST", ...
  std::string Target;  // path and query, as received
  std::optional<std::string> Token;  // the "x-auth-token" header
  std::string Body;
  std::string Client;  // remote address, for rate limits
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

class Api {
 public:
  Api(const ServerConfig& config, DbPool& pool, const FanList& fans, Metrics& metrics, RateLimiter& limiter,
      RankIndex& ranks, LeaderboardCache& board, WriteQueue* writes);
  ApiResponse Handle(const ApiRequest& request);
  // The reply when it can be made without waiting: SQLite reads (microseconds; WAL readers
  // never wait for the writer) and anything that needs no database. Otherwise nullopt, and
  // the request goes to a worker for Handle.
  std::optional<ApiResponse> AnswerAtOnce(const ApiRequest& request);

 private:
  struct Context;
  ApiResponse Route(const ApiRequest& request, Context& ctx);
  // Runs a change through the group-commit queue (SQLite) or on this request's connection;
  // `afterCommit` follows once it is durable, in commit order.
  void Write(Context& ctx, const std::function<void(PlayerStore&)>& change,
             const std::function<void()>& afterCommit = {});
  const ServerConfig& Config_;
  DbPool& Pool_;
  const FanList& Fans_;
  Metrics& Metrics_;
  RateLimiter& Limiter_;
  RankIndex& Ranks_;
  LeaderboardCache& Board_;
  WriteQueue* Writes_;
};

// Shared with the transport for the replies it makes itself (413, 431, 503 when stopping).
std::string FailureBody(const std::string& msg);

}  // namespace rws
