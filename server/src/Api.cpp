#include "server/src/Api.h"

#include "server/src/DbPool.h"
#include "server/src/FanList.h"
#include "server/src/JsonWriter.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/LeaderboardPage.h"
#include "server/src/Metrics.h"
#include "server/src/PlayerName.h"
#include "server/src/PlayerStore.h"
#include "server/src/RankIndex.h"
#include "server/src/RateLimiter.h"
#include "server/src/ServerConfig.h"
#include "server/src/Token.h"
#include "server/src/WriteQueue.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace rws {
namespace {

using nlohmann::json;

constexpr std::int64_t MaxCoins = std::numeric_limits<std::int32_t>::max();  // the game keeps a 32-bit balance
constexpr double MaxScore = 3.4028235e38;  // the largest 32-bit float, as the game writes it
constexpr std::size_t MaxNotificationBytes = 1000;

ApiResponse Fail(int status, const std::string& msg) {
  ApiResponse r;
  r.Status = status;
  r.Body = FailureBody(msg);
  return r;
}

ApiResponse Ok(std::string body, int status = 200) {
  ApiResponse r;
  r.Status = status;
  r.Body = std::move(body);
  return r;
}

std::string MsgBody(const std::string& msg) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("msg").String(msg).EndObject();
  return w.Take();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// RFC 3986 decoding: "+" stays a plus sign, as the game's encoder writes a space as %20.
std::optional<std::string> PercentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// First value of each parameter; nullopt when the query is malformed.
std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query) {
  std::map<std::string, std::string> out;
  while (!query.empty()) {
    auto amp = query.find('&');
    auto part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    auto eq = part.find('=');
    auto key = PercentDecode(part.substr(0, eq));
    auto value = PercentDecode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    out.try_emplace(*key, *value);
  }
  return out;
}

// Whole number from 1; larger than `max` is served as `max`. nullopt for anything else.
std::optional<std::int64_t> ParseLimit(const std::string& text, std::int64_t max) {
  if (text.empty() || text.size() > 30) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  if (text.size() > 12) return max;
  std::int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  if (v < 1) return std::nullopt;
  return std::min(v, max);
}

bool IsWholeNumber(const json& v) { return v.is_number_integer(); }

}  // namespace

std::string FailureBody(const std::string& msg) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(false).Key("msg").String(msg).EndObject();
  return w.Take();
}

std::optional<ApiResponse> Api::AnswerAtOnce(const ApiRequest& req) {
  if (req.Method != "GET" && req.Method != "HEAD") return std::nullopt;
  // A rank request with a token may hand out bonus coins, which waits for a commit.
  if (Writes_ && !req.Token) return Handle(req);
  std::string path = req.Target.substr(0, req.Target.find('?'));
  if (path == "/api/top/fans/getAll" || path == "/metrics" || Fans_.Picture(path) ||
      (path == "/api/user/leaderboard" && Board_.Has(Config_.LeaderboardMax)))
    return Handle(req);
  return std::nullopt;
}

struct Api::Context {
  std::optional<DbPool::Lease> Lease;
  Db& Database(DbPool& pool) {
    if (!Lease) Lease.emplace(pool.Acquire());
    return **Lease;
  }
};

Api::Api(const ServerConfig& config, DbPool& pool, const FanList& fans, Metrics& metrics, RateLimiter& limiter,
         RankIndex& ranks, LeaderboardCache& board, WriteQueue* writes)
    : Config_(config),
      Pool_(pool),
      Fans_(fans),
      Metrics_(metrics),
      Limiter_(limiter),
      Ranks_(ranks),
      Board_(board),
      Writes_(writes) {}

void Api::Write(Context& ctx, const std::function<void(PlayerStore&)>& change,
                const std::function<void()>& afterCommit) {
  if (Writes_) {
    Writes_->Run([&](Db& db) {
      PlayerStore store(db);
      change(store);
    }, afterCommit);
    return;
  }
  PlayerStore store(ctx.Database(Pool_));
  change(store);
  if (afterCommit) afterCommit();
}

ApiResponse Api::Handle(const ApiRequest& request) {
  Context ctx;
  try {
    return Route(request, ctx);
  } catch (const DbError& e) {
    if (ctx.Lease) ctx.Lease->Discard();
    spdlog::error("database: {}", e.what());
    return Fail(503, "The server cannot reach its database right now. Try again later.");
  } catch (const std::exception& e) {
    if (ctx.Lease) ctx.Lease->Discard();
    spdlog::error("api: {}", e.what());
    return Fail(500, "The server failed to handle this request.");
  }
}

ApiResponse Api::Route(const ApiRequest& req, Context& ctx) {
  std::string_view target = req.Target;
  auto qmark = target.find('?');
  std::string path(target.substr(0, qmark));
  std::string_view rawQuery = qmark == std::string_view::npos ? std::string_view{} : target.substr(qmark + 1);

  struct Route {
    const char* Path;
    const char* Method;
    const char* Endpoint;
  };
  static const Route routes[] = {
      {"/api/user/register", "POST", "register"},
      {"/api/user/get-rank", "GET", "get_rank"},
      {"/api/user/leaderboard", "GET", "leaderboard"},
      {"/api/user/updateScore", "POST", "update_score"},
      {"/api/user/updateCoins", "POST", "update_coins"},
      {"/api/user/update/notification", "POST", "update_notification"},
      {"/api/top/fans/getAll", "GET", "top_fans"},
      {"/healthz", "GET", "healthz"},
      {"/metrics", "GET", "metrics"},
      {"/", "GET", "page"},
  };
  const Route* route = nullptr;
  for (const auto& r : routes)
    if (path == r.Path) route = &r;
  const FanPicture* picture = route ? nullptr : Fans_.Picture(path);
  std::string endpoint = route ? route->Endpoint : picture ? "fan_picture" : "not_found";
  const char* method = route ? route->Method : "GET";

  auto tag = [&](ApiResponse r) {
    r.Endpoint = endpoint;
    if (endpoint == "top_fans" && r.Status >= 400) {
      // The game reads a top-fans failure's text from "message"; every other call uses "msg".
      auto doc = json::parse(r.Body, nullptr, false);
      JsonWriter w;
      w.BeginObject().Key("success").Bool(false).Key("msg").String(doc.value("msg", ""))
          .Key("message").String(doc.value("msg", "")).EndObject();
      r.Body = w.Take();
    }
    return r;
  };

  if (!route && !picture) return tag(Fail(404, "Not found."));
  if (req.Method != method && !(req.Method == "HEAD" && std::string_view(method) == "GET")) {
    auto r = Fail(405, "Method not allowed.");
    r.Allow = method;
    return tag(r);
  }
  if (endpoint != "healthz" && endpoint != "metrics" && !Limiter_.Allow(req.Client)) {
    auto r = Fail(429, "Too many requests. Wait a moment and try again.");
    r.RetryAfter = true;
    return tag(r);
  }
  if (picture) {
    ApiResponse r;
    r.ContentType = picture->ContentType;
    r.Body = picture->Bytes;
    r.CacheControl = "public, max-age=3600";
    return tag(r);
  }
  if (endpoint == "metrics") {
    ApiResponse r;
    r.ContentType = "text/plain; version=0.0.4; charset=utf-8";
    r.Body = Metrics_.Render();
    return tag(r);
  }
  if (endpoint == "healthz") {
    try {
      ctx.Database(Pool_).Exec("SELECT 1");
      return tag(Ok("{\"status\":\"ok\"}"));
    } catch (const DbError& e) {
      if (ctx.Lease) ctx.Lease->Discard();
      spdlog::warn("healthz: database unreachable: {}", e.what());
      ApiResponse r = Ok("{\"status\":\"unavailable\"}", 503);
      return tag(r);
    }
  }

  auto query = ParseQuery(rawQuery);
  if (!query) return tag(Fail(400, "The query string is malformed."));

  if (endpoint == "page") {
    PlayerStore store(ctx.Database(Pool_));
    Ranks_.RefreshIfStale(ctx.Database(Pool_));  // the player count comes from the rank index
    auto rows = Board_.Top(Config_.LeaderboardMax, [&](std::int64_t depth) { return store.Top(depth); });
    std::vector<LeaderRow> shown(rows->begin(), rows->begin() + std::min<std::size_t>(50, rows->size()));
    ApiResponse r;
    r.ContentType = "text/html; charset=utf-8";
    r.Body = RenderLeaderboardPage(shown, Ranks_.Size());
    r.CacheControl = "no-cache";
    return tag(r);
  }

  if (endpoint == "leaderboard" || endpoint == "top_fans") {
    std::int64_t max = Config_.LeaderboardMax;
    std::int64_t limit = endpoint == "leaderboard" ? 20 : max;
    if (auto it = query->find("limit"); it != query->end()) {
      auto parsed = ParseLimit(it->second, max);
      if (!parsed) return tag(Fail(400, "limit must be a whole number of at least 1."));
      limit = *parsed;
    }
    JsonWriter w;
    w.BeginObject().Key("success").Bool(true).Key("data").BeginArray();
    if (endpoint == "leaderboard") {
      auto rows = Board_.Top(Config_.LeaderboardMax, [&](std::int64_t depth) {
        return PlayerStore(ctx.Database(Pool_)).Top(depth);
      });
      for (std::size_t i = 0; i < rows->size() && static_cast<std::int64_t>(i) < limit; ++i) {
        const auto& row = (*rows)[i];
        w.BeginObject().Key("id").Int(row.Id).Key("name").String(row.Name).Key("score").Real(row.Score).EndObject();
      }
    } else {
      const auto& fans = Fans_.Fans();
      for (std::size_t i = 0; i < fans.size() && static_cast<std::int64_t>(i) < limit; ++i)
        w.BeginObject().Key("name").String(fans[i].Name).Key("image").String(fans[i].Image).EndObject();
    }
    w.EndArray().EndObject();
    return tag(Ok(w.Take()));
  }

  if (endpoint == "get_rank") {
    auto it = query->find("name");
    if (it == query->end()) return tag(Fail(400, "The query parameter \"name\" is required."));
    PlayerStore store(ctx.Database(Pool_));
    // A name that breaks the sign-up rule (bad UTF-8, a NUL that PostgreSQL would cut the
    // text at) cannot belong to anyone, and never reaches the database.
    bool possible = CheckPlayerName(it->second).empty();
    auto player = possible ? store.FindByName(it->second) : std::nullopt;
    if (!player) return tag(Fail(404, "No player is registered under that name."));
    std::int64_t bonus = 0;
    if (req.Token) {
      // Bonus coins go only to the player themself, and only once: a stranger looking up the
      // name must neither see nor use them up.
      if (!SameDigest(HashToken(*req.Token), player->TokenHash))
        return tag(Fail(403, "The token does not belong to this player."));
      if (player->BonusCoins > 0)
        Write(ctx, [&](PlayerStore& s) { bonus = s.TakeBonus(player->Id, player->BonusCoins); });
    }
    JsonWriter w;
    w.BeginObject().Key("success").Bool(true).Key("data").BeginObject();
    Ranks_.RefreshIfStale(ctx.Database(Pool_));
    w.Key("rank").Int(Ranks_.Rank(player->Id, player->Score)).Key("name").String(player->Name).Key("coins").Int(player->Coins);
    w.Key("bonusCoins").Int(bonus).Key("score").Real(player->Score);
    w.Key("notification").String(player->Notification).Key("notify").Bool(player->Notify);
    w.EndObject().EndObject();
    return tag(Ok(w.Take()));
  }

  // The rest take a JSON object body.
  auto body = json::parse(req.Body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return tag(Fail(400, "The request body must be a JSON object."));

  if (endpoint == "register") {
    if (!body.contains("name") || !body["name"].is_string()) return tag(Fail(400, "The field \"name\" must be text."));
    auto name = body["name"].get<std::string>();
    if (auto why = CheckPlayerName(name); !why.empty()) return tag(Fail(400, why));
    std::string token = NewToken();
    std::optional<std::int64_t> id;
    Write(ctx, [&](PlayerStore& s) { id = s.Register(name, HashToken(token)); },
          [&] {
            if (!id) return;
            Ranks_.Set(*id, 0.0);
            Board_.Invalidate();
          });
    if (!id) return tag(Fail(409, "That name is already taken. Please choose another one."));
    JsonWriter w;
    w.BeginObject().Key("success").Bool(true).Key("msg").String("Registered successfully.");
    w.Key("data").BeginObject().Key("id").Int(*id).Key("name").String(name).Key("score").Real(0.0);
    w.Key("token").String(token).EndObject().EndObject();
    return tag(Ok(w.Take(), 201));
  }

  // Changes to a player: the token must be present and must be that player's.
  std::optional<PlayerRecord> player;
  PlayerStore store(ctx.Database(Pool_));
  auto authorise = [&](std::optional<PlayerRecord> found) -> std::optional<ApiResponse> {
    if (!req.Token || req.Token->empty()) return Fail(401, "The x-auth-token header is missing.");
    if (!found) return Fail(404, "No such player.");
    if (!SameDigest(HashToken(*req.Token), found->TokenHash))
      return Fail(403, "The token does not belong to this player.");
    player = std::move(found);
    return std::nullopt;
  };

  if (endpoint == "update_score" || endpoint == "update_coins") {
    const char* field = endpoint == "update_score" ? "score" : "coins";
    if (!body.contains("id") || !IsWholeNumber(body["id"])) return tag(Fail(400, "The field \"id\" must be a whole number."));
    if (!body.contains(field) || !body[field].is_number())
      return tag(Fail(400, std::string("The field \"") + field + "\" must be a number."));
    auto idValue = body["id"];
    if (idValue.is_number_unsigned() && idValue.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      return tag(Fail(404, "No such player."));
    std::int64_t id = idValue.get<std::int64_t>();
    if (!req.Token || req.Token->empty()) return tag(Fail(401, "The x-auth-token header is missing."));
    if (auto denied = authorise(store.FindById(id))) return tag(*denied);
    if (endpoint == "update_score") {
      double score = body["score"].get<double>();
      if (!std::isfinite(score)) return tag(Fail(400, "The field \"score\" must be a number."));
      if (score < 0) return tag(Fail(400, "The score cannot be below zero."));
      if (score > MaxScore) return tag(Fail(400, "The score is too large."));
      score += 0.0;  // turns -0.0 into 0.0
      Write(ctx, [&](PlayerStore& s) { s.SetScore(id, score); },
            [&] {
              Ranks_.Set(id, score);
              Board_.Invalidate();
            });
      return tag(Ok(MsgBody("Score updated.")));
    }
    const auto& coins = body["coins"];
    if (!coins.is_number_integer()) return tag(Fail(400, "The field \"coins\" must be a whole number."));
    if (coins.is_number_unsigned() && coins.get<std::uint64_t>() > static_cast<std::uint64_t>(MaxCoins))
      return tag(Fail(400, "The coin balance is too large."));
    std::int64_t value = coins.get<std::int64_t>();
    if (value < 0) return tag(Fail(400, "The coin balance cannot be below zero."));
    if (value > MaxCoins) return tag(Fail(400, "The coin balance is too large."));
    Write(ctx, [&](PlayerStore& s) { s.SetCoins(id, value); });
    return tag(Ok(MsgBody("Coins updated.")));
  }

  // update_notification
  if (!body.contains("name") || !body["name"].is_string()) return tag(Fail(400, "The field \"name\" must be text."));
  if (!body.contains("notify") || !body["notify"].is_boolean())
    return tag(Fail(400, "The field \"notify\" must be true or false."));
  std::string text;
  if (body.contains("notification")) {
    if (!body["notification"].is_string()) return tag(Fail(400, "The field \"notification\" must be text."));
    text = body["notification"].get<std::string>();
    if (text.size() > MaxNotificationBytes) return tag(Fail(400, "The notification text is too long."));
    if (text.find('\0') != std::string::npos) return tag(Fail(400, "The notification text may not hold NUL characters."));
  }
  if (!req.Token || req.Token->empty()) return tag(Fail(401, "The x-auth-token header is missing."));
  auto who = body["name"].get<std::string>();
  if (auto denied = authorise(CheckPlayerName(who).empty() ? store.FindByName(who) : std::nullopt))
    return tag(*denied);
  bool notify = body["notify"].get<bool>();
  Write(ctx, [&](PlayerStore& s) { s.SetNotification(player->Id, notify, text); });
  return tag(Ok(MsgBody("Notification updated.")));
}

}  // namespace rws
