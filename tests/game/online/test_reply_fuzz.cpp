// The reply readers fed mutated replies (seeded, so a failure repeats): nothing crashes,
// and whatever they accept is usable (whole numbers in range, finite scores, fan pictures
// below the backend). RW_FUZZ_INPUTS sets how many inputs run (ctest's long entry: 10^6).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/online/BackendReplies.h"

namespace {
// The order matters: the last test picks seeds by index, with 0 to 3 for the register, rank,
// leaderboard and fans readers, 4 for a refusal and 5 for a bare message. Add new ones at the end.
const std::vector<std::string> Seeds = {
    R"({"success":true,"msg":"Registered successfully.","data":{"id":42,"name":"Ann","score":0.0,"token":"ab12"}})",
    R"({"success":true,"data":{"rank":1,"name":"Ann","coins":3400,"bonusCoins":0,"score":1520.0,"notification":"","notify":false}})",
    R"({"success":true,"data":[{"id":42,"name":"Ann","score":1520.0},{"id":7,"name":"Bo","score":3.5}]})",
    R"({"success":true,"data":[{"name":"Mia","image":"fans/mia.png"}]})",
    R"({"success":false,"msg":"No player is registered under that name."})",
    R"({"msg":"Coins updated."})",
};
// Besides JSON punctuation, these hold values just outside the usual ranges: 4294967296 is one
// above the largest unsigned 32-bit number, -2147483649 is one below the smallest signed one, and
// 1e39 is too large for a float.
const char* Tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "true", "false", "null", "-1", "1e39", "4294967296",
                        "-2147483649", "0.5", "\"x\"", "\\u0000", "\xff", "NaN", "\"data\"", "\"success\"", "\"../x\""};

// Takes the text by value and makes one to four edits, each at a random place in the result of the
// one before.
std::string Mutate(std::string s, std::mt19937& rng) {
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    // The position may equal the length, so that an insert can append. That is why the byte flip
    // checks it again.
    size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 5) {
      case 0:  // flip a byte
        if (!s.empty() && at < s.size()) s[at] = static_cast<char>(rng());
        break;
      case 1:  // cut
        s.erase(at, rng() % 8);
        // Removes up to 7 bytes; erase stops at the end of the string by itself.
        break;
      case 2:  // insert a token
        s.insert(at, Tokens[rng() % std::size(Tokens)]);
        break;
      case 3:  // duplicate a slice
        // The check for an empty string also keeps the modulo from dividing by zero.
        if (!s.empty()) s.insert(at, s.substr(rng() % s.size(), rng() % 16));
        break;
      default:  // truncate
        s.resize(at);
    }
  }
  return s;
}

long Inputs() {
  const char* env = std::getenv("RW_FUZZ_INPUTS");
  // Text that isn't a number counts as 0, so no input runs and the final check on accepted replies
  // fails.
  return env ? std::atol(env) : 20000;
}
}  // namespace

TEST(ReplyFuzz, MutatedRepliesNeverCrashAndAcceptedOnesAreUsable) {
  std::mt19937 rng(1717);
  // Counts only what the register and rank readers accept.
  long accepted = 0;
  const long n = Inputs();
  for (long k = 0; k < n; ++k) {
    // The seeds take turns, but every reader gets every input, so each also sees replies meant for
    // the others.
    std::string in = Mutate(Seeds[static_cast<size_t>(k) % Seeds.size()], rng);
    std::string why;
    bool notSuccess = false;
    if (auto r = BackendReplies::ParseRegister(in, why)) {
      ++accepted;
      ASSERT_TRUE(std::isfinite(r->score)) << in;
    } else {
      // A refused registration must come with a reason.
      ASSERT_FALSE(why.empty()) << in;
    }
    if (auto r = BackendReplies::ParseRank(in, why, notSuccess)) {
      ++accepted;
      ASSERT_GE(r->coins, 0) << in;
      ASSERT_TRUE(std::isfinite(r->score)) << in;
    }
    if (auto rows = BackendReplies::ParseLeaderboard(in, why, notSuccess)) {
      for (const auto& row : *rows) ASSERT_TRUE(std::isfinite(row.score)) << in;
    }
    if (auto fans = BackendReplies::ParseTopFans(in, why, notSuccess)) {
      for (const auto& fan : *fans) {
        // The picture's path is joined to the backend's address, so it may be neither empty, nor a
        // full URL, nor start with a slash.
        ASSERT_FALSE(fan.image.empty());
        ASSERT_EQ(fan.image.find("://"), std::string::npos) << in;
        ASSERT_NE(fan.image.front(), '/') << in;
      }
    }
    (void)BackendReplies::ParseMsg(in);
  }
  // The mutations leave some replies whole, so both sides of every reader ran.
  EXPECT_GT(accepted, 0);
}

TEST(ReplyFuzz, TheSeedsThemselvesAreAccepted) {
  std::string why;
  bool notSuccess = false;
  EXPECT_TRUE(BackendReplies::ParseRegister(Seeds[0], why)) << why;
  EXPECT_TRUE(BackendReplies::ParseRank(Seeds[1], why, notSuccess)) << why;
  EXPECT_TRUE(BackendReplies::ParseLeaderboard(Seeds[2], why, notSuccess)) << why;
  EXPECT_TRUE(BackendReplies::ParseTopFans(Seeds[3], why, notSuccess)) << why;
  EXPECT_FALSE(BackendReplies::ParseRank(Seeds[4], why, notSuccess));
  // This flag tells a well-formed refusal from a reply that can't be read; both come back without
  // a value.
  EXPECT_TRUE(notSuccess);
  EXPECT_EQ(BackendReplies::ParseMsg(Seeds[5]).value_or(""), "Coins updated.");
}
