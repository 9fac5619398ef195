#pragma once
// The backend's replies read into plain records. A reply that is not JSON, lacks a field
// the game uses, or has one of the wrong type (text for a number, a fraction or an
// out-of-range value for a whole number, a non-finite score) is refused as a whole with
// a one-line reason, so the caller changes nothing. Fields the game does not use are
// ignored. Pure functions: the fuzz test feeds them arbitrary bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BackendReplies {

struct Register {
  std::string msg;
  int32_t id = 0;
  float score = 0;
  std::string token;  // empty when the backend sends none
};
struct Rank {
  int32_t rank = 0;
  std::string name;
  int32_t coins = 0;
  int32_t bonusCoins = 0;
  float score = 0;
  std::string notification;
  bool notify = false;
};
struct LeaderRow {
  std::string name;
  float score = 0;
};
struct Fan {
  std::string name;
  std::string image;
};

// Each gives the record, or nullopt with `why` set. `notSuccess` is set (and nullopt
// returned) when the reply is well formed but its "success" is not true.
std::optional<Register> ParseRegister(const std::string& body, std::string& why);
std::optional<Rank> ParseRank(const std::string& body, std::string& why, bool& notSuccess);
std::optional<std::vector<LeaderRow>> ParseLeaderboard(const std::string& body, std::string& why, bool& notSuccess);
std::optional<std::vector<Fan>> ParseTopFans(const std::string& body, std::string& why, bool& notSuccess);
// The "msg" text of a reply or an error body; nullopt when there is none.
std::optional<std::string> ParseMsg(const std::string& body);

}  // namespace BackendReplies
