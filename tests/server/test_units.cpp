// The small pieces on their own: name rule, JSON number text, config checks, rate buckets.
#include "server/src/AddressGroup.h"
#include "server/src/DescriptorLimit.h"
#include "server/src/JsonWriter.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/LeaderboardPage.h"
#include "server/src/PlayerName.h"
#include "server/src/RateLimiter.h"
#include "server/src/ServerConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace rws;

TEST(PlayerNameRule, AcceptsAndRefuses) {
  struct Case {
    std::string Name;
    bool Ok;
  };
  // An empty result from CheckPlayerName means the name is accepted; otherwise it is the message
  // for the player. The literal before "abc" is split because a hex escape takes in every hex
  // digit that follows, and "a" is one.
  const Case cases[] = {
      {"Ann", true}, {" Ann ", true}, {"a", true}, {std::string(32, 'z'), true}, {std::string(33, 'z'), false},
      {"", false}, {"   ", false}, {"\xE3\x80\x80", false} /* ideographic space only */,
      {"caf\xC3\xA9", true}, {"\xC3\x28", false} /* broken UTF-8 */, {"\xC0\xAF", false} /* overlong */,
      {"\xED\xA0\x80", false} /* surrogate */, {"a\x7F", false}, {"a\xC2\x85", false} /* NEL */,
      {"\xE2\x80\xAE" "abc", false} /* right-to-left override */, {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPlayerName(c.Name).empty(), c.Ok) << c.Name;
}

TEST(PlayerNameRule, BlankAndInvisibleNamesAreRefused) {
  // Each shows as nothing on the leaderboard.
  const char* blanks[] = {"\u200D", "\u2003\u2003", "\u2009", "\u3164", "\u2800\u2800", "\u115F", "\u1160",
                          "\uFFA0", "\u034F", "\u17B5", " \u3164 ", "\u00A0"};
  for (const char* escaped : blanks) {
    std::string name = nlohmann::json::parse(std::string("\"") + escaped + "\"").get<std::string>();
    EXPECT_EQ(CheckPlayerName(name), "Username cannot be empty or only spaces.") << escaped;
  }
  EXPECT_EQ(CheckPlayerName("A\xE2\x80\x8D" "B"), "") << "a joiner between visible characters is allowed";
}

TEST(PlayerNameRule, LookAlikesShareASkeletonAndNamesAreStoredInNfc) {
  // The letter e followed by the combining mark CC 88 becomes the single character C3 AB, so 5
  // bytes shrink to 4. The next check shows that a name already in that form is left unchanged.
  EXPECT_EQ(NormalisePlayerName("Zoe\xCC\x88"), "Zo\xC3\xAB");
  EXPECT_EQ(NormalisePlayerName("Zo\xC3\xAB"), "Zo\xC3\xAB");
  const std::string ann = NameSkeleton("Ann");
  for (const char* alike : {"Ann\xE2\x80\x8D", "\xD0\x90nn" /* Cyrillic A */, "A\xCD\x8Fnn" /* grapheme joiner */})
    EXPECT_EQ(NameSkeleton(alike), ann) << alike;
  for (const char* other : {"Anna", "Bob", "Ann Lee"}) EXPECT_NE(NameSkeleton(other), ann) << other;
  // The second word has one Cyrillic letter in it, so the bytes differ although both look the
  // same.
  EXPECT_EQ(NameSkeleton("paypal"), NameSkeleton("payp\xD0\xB0l"));
}

TEST(AddressGroups, Ipv6CountsPerSlash64) {
  auto group = [](const char* text) { return AddressGroup(boost::asio::ip::make_address(text)); };
  EXPECT_EQ(group("203.0.113.7"), "203.0.113.7");
  // An IPv4 address mapped into IPv6 falls into the same group as the plain address, so a client
  // is counted alike on either kind of socket.
  EXPECT_EQ(group("::ffff:203.0.113.7"), "203.0.113.7");
  // The two addresses agree in their first 64 bits, the four leading parts, and differ only after
  // them. The next check changes the fourth part and must give another group.
  EXPECT_EQ(group("2001:db8:1:2:3:4:5:6"), group("2001:db8:1:2:ffff:ffff:ffff:1"));
  EXPECT_NE(group("2001:db8:1:2::1"), group("2001:db8:1:3::1"));
  EXPECT_EQ(group("2001:db8:1:2::1"), "2001:db8:1:2::/64");
}

TEST(DescriptorLimits, TheConnectionCapLeavesRoomForTheRest) {
  // The result is the smaller of the wanted cap and the descriptors left after the reserve: 512 -
  // 140 = 372, while a wish for 100 fits and stays 100. With 64 descriptors the reserve exceeds
  // the limit, and the result is held at 1.
  EXPECT_EQ(ConnectionsAllowed(10000, 512, 140), 372u);
  EXPECT_EQ(ConnectionsAllowed(100, 512, 140), 100u);
  EXPECT_EQ(ConnectionsAllowed(100, 64, 140), 1u);
  EXPECT_GE(RaiseDescriptorLimit(), 256u);
}

TEST(JsonNumbers, ShortestTextWithPointZero) {
  // A 0.1 that was once a float is a different double from 0.1, so its shortest exact text is much
  // longer. Whole values get ".0" unless they are written with an exponent.
  const std::pair<double, const char*> cases[] = {
      {1520.0, "1520.0"}, {0.1, "0.1"}, {0.0, "0.0"}, {-2.5, "-2.5"}, {16777216.0, "16777216.0"},
      {1e-5, "1e-05"},    {1e21, "1e+21"}, {static_cast<double>(0.1f), "0.10000000149011612"}};
  for (auto [value, text] : cases) EXPECT_EQ(ShortestDouble(value), text);
}

TEST(JsonWriterOutput, CompactOrderedEscaped) {
  JsonWriter w;
  w.BeginObject().Key("name").String("a\"b\\c\n\x01").Key("list").BeginArray().Int(1).Real(2).Bool(false).EndArray();
  w.Key("o").BeginObject().EndObject().EndObject();
  EXPECT_EQ(w.Text(), R"({"name":"a\"b\\c\n\u0001","list":[1,2.0,false],"o":{}})");
}

TEST(ServerConfigCheck, PlainHttpOnlyOnLoopback) {
  ServerConfig c;
  for (const char* a : {"127.0.0.1", "::1", "localhost", "127.8.9.10"}) {
    c.Listen = a;
    EXPECT_EQ(CheckServerConfig(c), "") << a;
  }
  for (const char* a : {"0.0.0.0", "192.168.1.4", "::"}) {
    c.Listen = a;
    EXPECT_NE(CheckServerConfig(c), "") << a;
  }
  // Listen still holds "::" from the loop above, so the same address that was just refused passes
  // once a certificate and key are set.
  c.TlsCert = "cert.pem";
  c.TlsKey = "key.pem";
  EXPECT_EQ(CheckServerConfig(c), "");
}

TEST(RateLimiterBuckets, RefillOverTime) {
  // Two requests use up the bucket, and the third is refused. After 600 ms at 2 per second, 1.2
  // tokens are back, enough for one request but not for a second. Times are passed in, so the test
  // never has to sleep.
  RateLimiter limiter(2.0, 2.0, 2);
  auto t0 = RateLimiter::Clock::now();
  EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_FALSE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("b", t0)) << "clients have their own buckets";
  EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(600)));
  EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(600)));
  // Past the table cap, refilled buckets are forgotten instead of growing without end.
  for (int i = 0; i < 10; ++i) limiter.Allow("c" + std::to_string(i), t0 + std::chrono::seconds(10 + i));
  EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::seconds(30)));
}

TEST(LeaderboardPageHtml, EscapesNames) {
  auto html = RenderLeaderboardPage({{1, "<script>alert('x')</script>", 10.0}, {2, "Tom & \"Jerry\"", 2.5}}, 2);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("Tom &amp; &quot;Jerry&quot;"), std::string::npos);
  // The check covers the whole page, so it also requires that the page has no plain script tag of
  // its own.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
}

TEST(LeaderboardTopReply, ARowCountIsAPrefixOfTheWholeReply) {
  // The ids are deliberately not in order: the reply keeps the rows as given and does not sort
  // them.
  LeaderboardTop top({{7, "Ann", 30.0}, {3, "B\"o", 20.5}, {9, "Cy", 0.0}});
  const std::string all = R"({"success":true,"data":[{"id":7,"name":"Ann","score":30.0},)"
                          R"({"id":3,"name":"B\"o","score":20.5},{"id":9,"name":"Cy","score":0.0}]})";
  EXPECT_EQ(top.Reply(3), all);
  EXPECT_EQ(top.Reply(100), all) << "more than there are: all of them";
  EXPECT_EQ(top.Reply(1), R"({"success":true,"data":[{"id":7,"name":"Ann","score":30.0}]})");
  // Zero rows, like an empty board, must still give a complete reply with an empty array.
  EXPECT_EQ(top.Reply(0), R"({"success":true,"data":[]})");
  EXPECT_EQ(LeaderboardTop({}).Reply(20), R"({"success":true,"data":[]})");
}

TEST(LeaderboardCacheKeeping, OnlyChangesThatReachTheTopDropIt) {
  struct Case {
    const char* what;
    std::vector<LeaderRow> rows;  // kept at depth 3
    std::int64_t id;
    double score;
    bool dropped;
  };
  const std::vector<LeaderRow> full = {{1, "a", 30.0}, {2, "b", 20.0}, {3, "c", 10.0}};
  // Ties go to the smaller id. Against last row 3, player 9 with 10.0 stays off the board; against
  // last row 8, player 4 takes its place. With two rows kept at depth 3, even a score of 0 would
  // be shown. A listed player always drops the board, even when the new score is below the last
  // row.
  const Case cases[] = {
      {"a score below the last row", full, 9, 5.0, false},
      {"a sign-up on a full board", full, 9, 0.0, false},
      {"a tie with the last row, registered later", full, 9, 10.0, false},
      {"a tie with the last row, registered earlier", {{1, "a", 30.0}, {2, "b", 20.0}, {8, "c", 10.0}}, 4, 10.0, true},
      {"a score above the last row", full, 9, 15.0, true},
      {"a shown player moving up", full, 2, 25.0, true},
      {"a shown player dropping out", full, 3, 1.0, true},
      {"a board with room left", {{1, "a", 30.0}, {2, "b", 20.0}}, 9, 0.0, true},
  };
  for (const auto& c : cases) {
    LeaderboardCache cache(0);
    int loads = 0;
    // Counts how often the cache has to fetch rows. The first Top always loads; a second load
    // after Changed means that the kept board was dropped, and a total of 1 means it was served
    // again.
    auto load = [&](std::int64_t) {
      ++loads;
      return c.rows;
    };
    cache.Top(3, load);
    cache.Changed(c.id, c.score);
    cache.Top(3, load);
    EXPECT_EQ(loads, c.dropped ? 2 : 1) << c.what;
  }
}
