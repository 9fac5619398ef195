// The protocol's routing: which handler answers a method and path, what it parses first,
// and how its failures are shaped.
#include "server/src/ApiCall.h"

#include "server/src/FanList.h"
#include "server/src/JsonWriter.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/PlayerName.h"
#include "server/src/RankIndex.h"
#include "server/src/RateLimiter.h"
#include "server/src/ServerConfig.h"

#include <spdlog/spdlog.h>

namespace rws {
namespace {

using Shape = ErrorShape;
using In = RouteInput;

}  // namespace

std::string FailureBody(const std::string& msg, ErrorShape shape) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(false).Key("msg").String(msg);
  if (shape == ErrorShape::MsgAndMessage) w.Key("message").String(msg);
  w.EndObject();
  return w.Take();
}

// Never returns null: an unknown path gets NotFoundRoute, whose null handler Dispatch turns into a
// 404. The routes are static, so the pointer stays valid after the call.
const Api::Route* Api::Find(const std::string& path) const {
  // Method, path, metrics label, error shape, input, rate limited, answered without the database, handler.
  static const Route Routes[] = {
      {"POST", "/api/user/register", "register", Shape::Msg, In::QueryAndJsonBody, true, false, &Api::Register},
      {"GET", "/api/user/get-rank", "get_rank", Shape::Msg, In::Query, true, false, &Api::GetRank},
      {"GET", "/api/user/leaderboard", "leaderboard", Shape::Msg, In::Query, true, false, &Api::Leaderboard},
      {"POST", "/api/user/updateScore", "update_score", Shape::Msg, In::QueryAndJsonBody, true, false, &Api::UpdateScore},
      {"POST", "/api/user/updateCoins", "update_coins", Shape::Msg, In::QueryAndJsonBody, true, false, &Api::UpdateCoins},
      {"POST", "/api/user/update/notification", "update_notification", Shape::Msg, In::QueryAndJsonBody, true, false,
       &Api::UpdateNotification},
      {"GET", "/api/top/fans/getAll", "top_fans", Shape::MsgAndMessage, In::Query, true, true, &Api::TopFans},
      {"GET", "/healthz", "healthz", Shape::Msg, In::None, false, false, &Api::Health},
      {"GET", "/metrics", "metrics", Shape::Msg, In::None, false, true, &Api::MetricsText},
      {"GET", "/", "page", Shape::Msg, In::Query, true, false, &Api::Page},
  };
  // Kept out of the table because its loop compares the path with r.Path, which must not be null.
  static const Route FanPictureRoute{"GET", nullptr, "fan_picture", Shape::Msg, In::None, true, true, &Api::FanPicture};
  static const Route NotFoundRoute{"GET", nullptr, "not_found", Shape::Msg, In::None, false, true, nullptr};
  for (const auto& r : Routes)
    if (path == r.Path) return &r;
  if (Fans_.Picture(path)) return &FanPictureRoute;
  return &NotFoundRoute;
}

std::optional<ApiResponse> Api::AnswerAtOnce(ApiRequest& req) {
  // Other methods go to a worker even when they will only be refused, since the path is not looked
  // at yet.
  if (req.Method != "GET" && req.Method != "HEAD") return std::nullopt;
  // A rank request with a token may hand out bonus coins, which waits for a commit.
  if (Writes_ && !req.Token) return Handle(req);
  const Route* route = Find(req.Target.substr(0, req.Target.find('?')));
  // Leaderboard asks Board_ for the same depth, Config_.LeaderboardMax, so this check and the
  // handler's own lookup must keep using one value.
  if (route->NeedsNoDatabase || (route->Handler == &Api::Leaderboard && Board_.Has(Config_.LeaderboardMax)))
    return Handle(req);
  if (route->Handler != &Api::GetRank || req.Token) return std::nullopt;
  // Only a rank request without a token gets here. GetRank answers it from the index, or sets
  // NeedsWorker before it touches the database.
  auto reply = Answer(req, true);
  // A missing reply means GetRank ran, and Dispatch asks the limiter before it runs a handler, so
  // the request has been counted by now.
  if (!reply) req.RateCounted = route->RateLimited;
  return reply;
}

// The dereference relies on handlers setting NeedsWorker only when AtOnce is true; with false,
// Answer always holds a reply.
ApiResponse Api::Handle(const ApiRequest& req) { return *Answer(req, false); }

std::optional<ApiResponse> Api::Answer(const ApiRequest& req, bool atOnce) {
  std::string path = req.Target.substr(0, req.Target.find('?'));
  const Route* route = Find(path);
  // Declared outside the try block so that the catch clauses can still reach the lease. It goes
  // back to the pool when this function returns.
  Context ctx;
  Call call{req, ctx, *route, std::move(path), {}, {}};
  call.AtOnce = atOnce;
  ApiResponse reply;
  try {
    reply = Dispatch(req, call);
  } catch (const DbError& e) {
    // After an error the connection may still be inside a transaction. Discarding it makes the
    // pool free the slot instead of lending the same connection to the next request.
    if (ctx.Lease) ctx.Lease->Discard();
    spdlog::error("database: {}", e.what());
    reply = call.Fail(503, "The server cannot reach its database right now. Try again later.");
  } catch (const std::exception& e) {
    if (ctx.Lease) ctx.Lease->Discard();
    spdlog::error("api: {}", e.what());
    reply = call.Fail(500, "The server failed to handle this request.");
  }
  if (call.NeedsWorker) return std::nullopt;
  // Set after the catch clauses so that failures carry the route's label too.
  reply.Endpoint = route->Endpoint;
  return reply;
}

// Checks run from cheap to costly: path, method, rate limit, query, body. A 404 or 405 made here
// therefore uses none of the client's allowance, while a malformed query or body on a rate-limited
// route does.
ApiResponse Api::Dispatch(const ApiRequest& req, Call& call) {
  const Route& route = call.On;
  // The operations listener serves operations only.
  bool operations = route.Handler == &Api::MetricsText || route.Handler == &Api::Health;
  if (!route.Handler || (req.OnMetricsListener && !operations)) return call.Fail(404, "Not found.");
  if (req.Method != route.Method && !(req.Method == "HEAD" && std::string_view(route.Method) == "GET")) {
    auto r = call.Fail(405, "Method not allowed.");
    r.Allow = route.Method;
    return r;
  }
  // Allow stands last so that it is not called for a route without a limit or a request already
  // counted.
  if (route.RateLimited && !req.RateCounted && !Limiter_.Allow(req.Client)) {
    auto r = call.Fail(429, "Too many requests. Wait a moment and try again.");
    r.RetryAfter = true;
    return r;
  }
  if (route.Takes != RouteInput::None) {
    auto q = req.Target.find('?');
    // For "/api/user/leaderboard?limit=5" this passes on "limit=5"; without a question mark the
    // query is empty.
    auto query = ParseQuery(q == std::string::npos ? std::string_view{} : std::string_view(req.Target).substr(q + 1));
    if (!query) return call.Fail(400, "The query string is malformed.");
    call.Query = std::move(*query);
  }
  if (route.Takes == RouteInput::QueryAndJsonBody) {
    // The false turns off parse exceptions: bad JSON comes back as a discarded value and gets a
    // 400, not the 500 of Answer's catch. Arrays and bare values are refused as well, because
    // handlers look fields up by name.
    call.Body = nlohmann::json::parse(req.Body, nullptr, false);
    if (call.Body.is_discarded() || !call.Body.is_object()) return call.Fail(400, "The request body must be a JSON object.");
  }
  return (this->*route.Handler)(call);
}

}  // namespace rws
