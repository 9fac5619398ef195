/*
 * Turns reply bodies into the records of the header, keeping no state between calls. Each Parse
 * function first runs the body through Object, which checks size, syntax and top-level shape, and
 * then reads fields with the small typed readers. The readers are chained with ||, so the first
 * failure ends the parse and its reason is the one left in `why`. Records are built in locals and
 * returned only after the last check, so a caller never sees a half-filled one.
 */
#include "game/online/BackendReplies.h"

#include <nlohmann/json.hpp>

#include "engine/app/JsonText.h"

#include <cmath>
#include <limits>

namespace BackendReplies {
namespace {
using json = nlohmann::json;

// Replies are small; anything bigger than this is not one of ours.
constexpr size_t MaxReplyBytes = 1 << 20;

// The size test comes before the parse, so an oversized body costs no parsing. A body of exactly
// 1,048,576 bytes still passes.
std::optional<json> Object(const std::string& body, std::string& why) {
  if (body.size() > MaxReplyBytes) {
    why = "the reply is too large";
    return std::nullopt;
  }
  std::string error;
  std::optional<json> parsed = rw::JsonText::Parse(body, error);
  if (!parsed) {
    why = "the reply is not JSON (" + error + ")";
    return std::nullopt;
  }
  json& j = *parsed;
  if (!j.is_object()) {
    why = "the reply is not a JSON object";
    return std::nullopt;
  }
  return j;
}

// Like the other readers, this writes `out` only after its checks, so a failed read leaves the old
// value. The comma expressions set `why` and yield false in one return.
bool Int32(const json& o, const char* key, int32_t& out, std::string& why) {
  auto it = o.find(key);
  if (it == o.end()) return (why = std::string("no \"") + key + "\""), false;
  // A number held as floating point is refused even when its value is whole, such as 5.0.
  if (!it->is_number_integer()) return (why = std::string("\"") + key + "\" is not a whole number"), false;
  // Unsigned values are compared unsigned. Read as int64_t, 18446744073709551615 would become -1
  // and pass the range test. 2147483647 is accepted and 2147483648 refused.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                               : (it->get<int64_t>() > std::numeric_limits<int32_t>::max() ||
                                  it->get<int64_t>() < std::numeric_limits<int32_t>::min()))
    return (why = std::string("\"") + key + "\" is out of range"), false;
  out = static_cast<int32_t>(it->get<int64_t>());
  return true;
}

bool Float(const json& o, const char* key, float& out, std::string& why) {
  auto it = o.find(key);
  if (it == o.end()) return (why = std::string("no \"") + key + "\""), false;
  if (!it->is_number()) return (why = std::string("\"") + key + "\" is not a number"), false;
  double d = it->get<double>();
  // The range is tested while the value is still a double: 1e39 is finite there but does not fit a
  // float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return (why = std::string("\"") + key + "\" is not a usable number"), false;
  out = static_cast<float>(d);
  return true;
}

bool Text(const json& o, const char* key, std::string& out, std::string& why) {
  auto it = o.find(key);
  if (it == o.end()) return (why = std::string("no \"") + key + "\""), false;
  if (!it->is_string()) return (why = std::string("\"") + key + "\" is not text"), false;
  out = it->get<std::string>();
  return true;
}

bool Bool(const json& o, const char* key, bool& out, std::string& why) {
  auto it = o.find(key);
  if (it == o.end()) return (why = std::string("no \"") + key + "\""), false;
  if (!it->is_boolean()) return (why = std::string("\"") + key + "\" is not true or false"), false;
  out = it->get<bool>();
  return true;
}

// A missing, non-boolean or false "success" all give the same answer. No reason is set here, so
// the callers write their own.
bool Successful(const json& o) {
  auto it = o.find("success");
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// The "data" member as an object or an array of objects.
const json* Data(const json& o, bool array, std::string& why) {
  // The result points into `o`, so the caller must keep the parsed reply alive while using it. An
  // empty list is accepted.
  auto it = o.find("data");
  if (it == o.end()) return (why = "no \"data\""), nullptr;
  if (array ? !it->is_array() : !it->is_object())
    return (why = array ? "\"data\" is not a list" : "\"data\" is not an object"), nullptr;
  if (array)
    for (const json& e : *it)
      if (!e.is_object()) return (why = "an entry of \"data\" is not an object"), nullptr;
  return &*it;
}
}  // namespace

std::optional<Register> ParseRegister(const std::string& body, std::string& why) {
  auto j = Object(body, why);
  if (!j) return std::nullopt;
  Register r;
  const json* d = nullptr;
  // The order matters: `d` is assigned inside the chain, and the readers after it run only once it
  // is not null.
  if (!Text(*j, "msg", r.msg, why) || !(d = Data(*j, false, why)) || !Int32(*d, "id", r.id, why) ||
      !Float(*d, "score", r.score, why))
    return std::nullopt;
  // A reply without a token is fine, but a token that is present and not text refuses the whole
  // reply.
  if (d->contains("token") && !Text(*d, "token", r.token, why)) return std::nullopt;
  return r;
}

std::optional<Rank> ParseRank(const std::string& body, std::string& why, bool& notSuccess) {
  notSuccess = false;
  auto j = Object(body, why);
  if (!j) return std::nullopt;
  // Tested before the fields, so a refusal that carries no data is reported through `notSuccess`
  // and not as a missing field.
  if (!Successful(*j)) {
    notSuccess = true;
    why = "\"success\" is not true";
    return std::nullopt;
  }
  Rank r;
  const json* d = Data(*j, false, why);
  if (!d || !Int32(*d, "rank", r.rank, why) || !Text(*d, "name", r.name, why) || !Int32(*d, "coins", r.coins, why) ||
      !Int32(*d, "bonusCoins", r.bonusCoins, why) || !Float(*d, "score", r.score, why) ||
      !Text(*d, "notification", r.notification, why) || !Bool(*d, "notify", r.notify, why))
    return std::nullopt;
  // Only "coins" is tested for its sign. A negative bonus passes here, and the client adds a bonus
  // only when it is above zero.
  if (r.coins < 0) return (why = "\"coins\" is negative"), std::nullopt;
  return r;
}

std::optional<std::vector<LeaderRow>> ParseLeaderboard(const std::string& body, std::string& why, bool& notSuccess) {
  notSuccess = false;
  auto j = Object(body, why);
  if (!j) return std::nullopt;
  if (!Successful(*j)) {
    notSuccess = true;
    why = "\"success\" is not true";
    return std::nullopt;
  }
  const json* d = Data(*j, true, why);
  if (!d) return std::nullopt;
  // An empty list gives an empty vector, not nullopt. One bad entry drops the rows read before it
  // too.
  std::vector<LeaderRow> rows;
  for (const json& e : *d) {
    LeaderRow row;
    if (!Text(e, "name", row.name, why) || !Float(e, "score", row.score, why)) return std::nullopt;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::vector<Fan>> ParseTopFans(const std::string& body, std::string& why, bool& notSuccess) {
  notSuccess = false;
  auto j = Object(body, why);
  if (!j) return std::nullopt;
  if (!Successful(*j)) {
    notSuccess = true;
    why = "\"success\" is not true";
    return std::nullopt;
  }
  const json* d = Data(*j, true, why);
  if (!d) return std::nullopt;
  std::vector<Fan> fans;
  // The order of the list is kept, because the client uses an entry's index to choose its picture
  // slot.
  for (const json& e : *d) {
    Fan fan;
    if (!Text(e, "name", fan.name, why) || !Text(e, "image", fan.image, why)) return std::nullopt;
    // The picture must be a path below the backend's address, never another host.
    if (fan.image.empty() || fan.image.find("://") != std::string::npos || fan.image.front() == '/' ||
        fan.image.find_first_of("?#\\ \r\n") != std::string::npos)
      return (why = "a fan's \"image\" is not a path below the backend"), std::nullopt;
    fans.push_back(std::move(fan));
  }
  return fans;
}

// Does not look at "success", so it works on error bodies as well. An empty "msg" counts as found,
// so a caller's fallback text is not used for it.
std::optional<std::string> ParseMsg(const std::string& body) {
  std::string why;
  auto j = Object(body, why);
  if (!j) return std::nullopt;
  std::string msg;
  if (!Text(*j, "msg", msg, why)) return std::nullopt;
  return msg;
}

}  // namespace BackendReplies
