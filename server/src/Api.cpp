// The protocol's handlers, one per call; ApiRoutes.cpp picks which one runs.
#include "server/src/Api.h"

#include "server/src/ApiCall.h"
#include "server/src/FanList.h"
#include "server/src/JsonWriter.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/LeaderboardPage.h"
#include "server/src/Metrics.h"
#include "server/src/PlayerName.h"
#include "server/src/PlayerStore.h"
#include "server/src/RankIndex.h"
#include "server/src/ServerConfig.h"
#include "server/src/Token.h"
#include "server/src/WriteQueue.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace rws {
namespace {

using nlohmann::json;

constexpr std::size_t MaxNotificationBytes = 1000;

std::string MsgBody(const std::string& msg) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("msg").String(msg).EndObject();
  return w.Take();
}

bool IsText(const json& body, const char* field) { return body.contains(field) && body[field].is_string(); }

// The "limit" parameter, or `fallback` when it is missing; nullopt when it is malformed.
std::optional<std::int64_t> LimitOf(const QueryParams& query, std::int64_t fallback, std::int64_t max) {
  auto it = query.find("limit");
  if (it == query.end()) return fallback;
  return ParseLimit(it->second, max);
}

// A player by name as the client sent it: in NFC, as names are stored, or as sent for a name
// registered before names were normalised.
std::optional<PlayerRecord> FindPlayer(Db& db, const std::string& sent) {
  PlayerStore store(db);
  std::string normal = NormalisePlayerName(sent);
  auto player = store.FindByName(normal);
  if (!player && normal != sent) player = store.FindByName(sent);
  return player;
}

}  // namespace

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

ApiResponse Api::FanPicture(Call& call) {
  const auto* picture = Fans_.Picture(call.Path);
  ApiResponse r;
  r.ContentType = picture->ContentType;
  r.Body = picture->Bytes;
  r.CacheControl = "public, max-age=3600";
  return r;
}

ApiResponse Api::MetricsText(Call& call) {
  // Counters tell an outsider how busy the game is and which calls fail: only for this
  // machine, or for whoever reaches the separate operations listener.
  bool allowed = Config_.MetricsListen.empty() ? call.Req.FromLoopback : call.Req.OnMetricsListener;
  if (!allowed) return call.Fail(404, "Not found.");
  ApiResponse r;
  r.ContentType = "text/plain; version=0.0.4; charset=utf-8";
  r.Body = Metrics_.Render();
  return r;
}

ApiResponse Api::Health(Call& call) {
  try {
    call.Ctx.Database(Pool_).Exec("SELECT 1");
    return Call::Ok("{\"status\":\"ok\"}");
  } catch (const DbError& e) {
    if (call.Ctx.Lease) call.Ctx.Lease->Discard();
    spdlog::warn("healthz: database unreachable: {}", e.what());
    return Call::Ok("{\"status\":\"unavailable\"}", 503);
  }
}

ApiResponse Api::Page(Call& call) {
  Db& db = call.Ctx.Database(Pool_);
  Ranks_.RefreshIfStale(db);  // the player count comes from the rank index
  auto rows = Board_.Top(Config_.LeaderboardMax, [&](std::int64_t depth) { return PlayerStore(db).Top(depth); });
  const auto& top = rows->Rows;
  std::vector<LeaderRow> shown(top.begin(), top.begin() + std::min<std::size_t>(50, top.size()));
  ApiResponse r;
  r.ContentType = "text/html; charset=utf-8";
  r.Body = RenderLeaderboardPage(shown, Ranks_.Size());
  r.CacheControl = "no-cache";
  return r;
}

ApiResponse Api::Leaderboard(Call& call) {
  auto limit = LimitOf(call.Query, 20, Config_.LeaderboardMax);
  if (!limit) return call.Fail(400, "limit must be a whole number of at least 1.");
  auto rows = Board_.Top(Config_.LeaderboardMax, [&](std::int64_t depth) {
    return PlayerStore(call.Ctx.Database(Pool_)).Top(depth);
  });
  return Call::Ok(rows->Reply(static_cast<std::size_t>(*limit)));
}

ApiResponse Api::TopFans(Call& call) {
  auto limit = LimitOf(call.Query, Config_.LeaderboardMax, Config_.LeaderboardMax);
  if (!limit) return call.Fail(400, "limit must be a whole number of at least 1.");
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("data").BeginArray();
  const auto& fans = Fans_.Fans();
  for (std::size_t i = 0; i < fans.size() && static_cast<std::int64_t>(i) < *limit; ++i)
    w.BeginObject().Key("name").String(fans[i].Name).Key("image").String(fans[i].Image).EndObject();
  w.EndArray().EndObject();
  return Call::Ok(w.Take());
}

ApiResponse Api::GetRank(Call& call) {
  auto it = call.Query.find("name");
  if (it == call.Query.end()) return call.Fail(400, "The query parameter \"name\" is required.");
  // A name that breaks the sign-up rule (bad UTF-8, a NUL that PostgreSQL would cut the
  // text at) cannot belong to anyone, and never reaches the database.
  if (!CheckPlayerName(it->second).empty()) return call.Fail(404, "No player is registered under that name.");
  std::string name = NormalisePlayerName(it->second);
  const auto& token = call.Req.Token;
  // Anyone may see a rank and a score; the balance, the bonus and the operator's message to
  // the player are theirs alone. Without the token the reply keeps its shape with them empty,
  // and comes from the rank index when it knows the name.
  if (!token)
    if (auto standing = Ranks_.Find(name)) return RankReply(name, standing->Rank, standing->Score);
  if (call.AtOnce) {
    call.NeedsWorker = true;  // the database must say whether the name exists
    return {};
  }
  Db& db = call.Ctx.Database(Pool_);
  auto player = FindPlayer(db, it->second);
  if (!player) return call.Fail(404, "No player is registered under that name.");
  std::int64_t bonus = 0;
  if (token) {
    // Bonus coins go only to the player themself, and only once: a stranger looking up the
    // name must neither see nor use them up.
    if (!SameDigest(HashToken(*token), player->TokenHash))
      return call.Fail(403, "The token does not belong to this player.");
    if (player->BonusCoins > 0)
      Write(call.Ctx, [&](PlayerStore& s) { bonus = s.TakeBonus(player->Id, player->BonusCoins); });
  }
  Ranks_.RefreshIfStale(db);
  std::int64_t rank = Ranks_.Rank(player->Id, player->Score);
  if (!token) return RankReply(player->Name, rank, player->Score);
  return RankReply(player->Name, rank, player->Score, player->Coins, bonus, player->Notification, player->Notify);
}

ApiResponse Api::RankReply(const std::string& name, std::int64_t rank, double score, std::int64_t coins,
                           std::int64_t bonus, const std::string& notification, bool notify) {
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("data").BeginObject();
  w.Key("rank").Int(rank).Key("name").String(name).Key("coins").Int(coins);
  w.Key("bonusCoins").Int(bonus).Key("score").Real(score);
  w.Key("notification").String(notification).Key("notify").Bool(notify);
  w.EndObject().EndObject();
  return Call::Ok(w.Take());
}

ApiResponse Api::Register(Call& call) {
  if (!IsText(call.Body, "name")) return call.Fail(400, "The field \"name\" must be text.");
  auto raw = call.Body["name"].get<std::string>();
  if (auto why = CheckPlayerName(raw); !why.empty()) return call.Fail(400, why);
  std::string name = NormalisePlayerName(raw), skeleton = NameSkeleton(name);
  std::string token = NewToken();
  Registration added;
  Write(call.Ctx, [&](PlayerStore& s) { added = s.Register(name, skeleton, HashToken(token)); },
        [&] {
          if (added.Clash != NameClash::None) return;
          Ranks_.Add(added.Id, name, 0.0);
          Board_.Changed(added.Id, 0.0);
        });
  if (added.Clash == NameClash::Taken) return call.Fail(409, "That name is already taken. Please choose another one.");
  if (added.Clash == NameClash::LooksAlike)
    return call.Fail(409, "That name looks the same as another player's. Please choose another one.");
  JsonWriter w;
  w.BeginObject().Key("success").Bool(true).Key("msg").String("Registered successfully.");
  w.Key("data").BeginObject().Key("id").Int(added.Id).Key("name").String(name).Key("score").Real(0.0);
  w.Key("token").String(token).EndObject().EndObject();
  return Call::Ok(w.Take(), 201);
}

// The player a change is for, once the request's token is shown to be theirs; else the refusal.
std::variant<PlayerRecord, ApiResponse> Api::Authorise(Call& call, std::optional<PlayerRecord> found) {
  const auto& token = call.Req.Token;
  if (!token || token->empty()) return call.Fail(401, "The x-auth-token header is missing.");
  if (!found) return call.Fail(404, "No such player.");
  if (!SameDigest(HashToken(*token), found->TokenHash)) return call.Fail(403, "The token does not belong to this player.");
  return std::move(*found);
}

// The player a score or coin change names by "id". The request's shape is checked before the
// lookup, so that a malformed request is told so without one.
std::variant<PlayerRecord, ApiResponse> Api::PlayerToChange(Call& call, const char* field) {
  const auto& body = call.Body;
  if (!body.contains("id") || !body["id"].is_number_integer()) return call.Fail(400, "The field \"id\" must be a whole number.");
  if (!body.contains(field) || !body[field].is_number())
    return call.Fail(400, std::string("The field \"") + field + "\" must be a number.");
  const auto& id = body["id"];
  if (id.is_number_unsigned() && id.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    return call.Fail(404, "No such player.");
  if (!call.Req.Token || call.Req.Token->empty()) return call.Fail(401, "The x-auth-token header is missing.");
  return Authorise(call, PlayerStore(call.Ctx.Database(Pool_)).FindById(id.get<std::int64_t>()));
}

ApiResponse Api::UpdateScore(Call& call) {
  auto player = PlayerToChange(call, "score");
  if (auto* refused = std::get_if<ApiResponse>(&player)) return *refused;
  std::int64_t who = std::get<PlayerRecord>(player).Id;
  double score = call.Body["score"].get<double>();
  if (!std::isfinite(score)) return call.Fail(400, "The field \"score\" must be a number.");
  if (score < 0) return call.Fail(400, "The score cannot be below zero.");
  if (score > Config_.MaxScore) return call.Fail(400, fmt::format("The score is too large: at most {} is accepted.", Config_.MaxScore));
  score += 0.0;  // turns -0.0 into 0.0
  Write(call.Ctx, [&](PlayerStore& s) { s.SetScore(who, score); },
        [&] {
          Ranks_.Set(who, score);
          Board_.Changed(who, score);
        });
  return Call::Ok(MsgBody("Score updated."));
}

std::string Api::CoinsTooLarge() const {
  return fmt::format("The coin balance is too large: at most {} is accepted.", Config_.MaxCoins);
}

ApiResponse Api::UpdateCoins(Call& call) {
  auto player = PlayerToChange(call, "coins");
  if (auto* refused = std::get_if<ApiResponse>(&player)) return *refused;
  std::int64_t who = std::get<PlayerRecord>(player).Id;
  const auto& coins = call.Body["coins"];
  if (!coins.is_number_integer()) return call.Fail(400, "The field \"coins\" must be a whole number.");
  if (coins.is_number_unsigned() && coins.get<std::uint64_t>() > static_cast<std::uint64_t>(Config_.MaxCoins))
    return call.Fail(400, CoinsTooLarge());
  std::int64_t value = coins.get<std::int64_t>();
  if (value < 0) return call.Fail(400, "The coin balance cannot be below zero.");
  if (value > Config_.MaxCoins) return call.Fail(400, CoinsTooLarge());
  Write(call.Ctx, [&](PlayerStore& s) { s.SetCoins(who, value); });
  return Call::Ok(MsgBody("Coins updated."));
}

ApiResponse Api::UpdateNotification(Call& call) {
  const auto& body = call.Body;
  if (!IsText(body, "name")) return call.Fail(400, "The field \"name\" must be text.");
  if (!body.contains("notify") || !body["notify"].is_boolean())
    return call.Fail(400, "The field \"notify\" must be true or false.");
  std::string text;
  if (body.contains("notification")) {
    if (!body["notification"].is_string()) return call.Fail(400, "The field \"notification\" must be text.");
    text = body["notification"].get<std::string>();
    if (text.size() > MaxNotificationBytes) return call.Fail(400, "The notification text is too long.");
    if (text.find('\0') != std::string::npos) return call.Fail(400, "The notification text may not hold NUL characters.");
  }
  if (!call.Req.Token || call.Req.Token->empty()) return call.Fail(401, "The x-auth-token header is missing.");
  auto name = body["name"].get<std::string>();
  auto found = CheckPlayerName(name).empty() ? FindPlayer(call.Ctx.Database(Pool_), name) : std::nullopt;
  auto player = Authorise(call, std::move(found));
  if (auto* refused = std::get_if<ApiResponse>(&player)) return *refused;
  std::int64_t who = std::get<PlayerRecord>(player).Id;
  bool notify = body["notify"].get<bool>();
  Write(call.Ctx, [&](PlayerStore& s) { s.SetNotification(who, notify, text); });
  return Call::Ok(MsgBody("Notification updated."));
}

}  // namespace rws
