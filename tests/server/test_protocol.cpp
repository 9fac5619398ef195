// Sign-up, rank and leaderboard replies, byte for byte, on the game's own addresses.
#include "tests/server/TestSupport.h"

#include "server/src/Db.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <random>
#include <regex>
#include <thread>

using namespace rwtest;
using nlohmann::json;

// Adds nothing to ServerTest; the separate name gives these tests a suite of their own.
class ProtocolTest : public ServerTest {};

TEST_F(ProtocolTest, RegisterRepliesWithIdScoreAndToken) {
  auto r = Client->Post("/api/user/register", R"({"name":"Ann"})");
  EXPECT_EQ(r.Status, 201);
  EXPECT_EQ(r.Headers["content-type"], "application/json");
  // The match holds iterators into r.Body, not copies, so r must stay alive and unchanged until
  // m[1] is read at the end of the test. The expression has to match the whole body, and its only
  // group captures the 64 hex digits of the token.
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.Body, m,
                               std::regex(R"re(\{"success":true,"msg":"Registered successfully\.","data":\{"id":1,"name":"Ann","score":0\.0,"token":"([0-9a-f]{64})"\}\})re")))
      << r.Body;
  auto second = Client->Post("/api/user/register", R"({"name":"Bob"})");
  EXPECT_THAT(second.Body, ::testing::HasSubstr(R"("data":{"id":2,"name":"Bob","score":0.0,"token":")"));
  EXPECT_THAT(second.Body, ::testing::Not(::testing::HasSubstr(m[1].str()))) << "tokens must differ";
}

TEST_F(ProtocolTest, TakenNameIsRefusedButNamesCompareExactly) {
  Register("Ann");
  auto dup = Client->Post("/api/user/register", R"({"name":"Ann"})");
  EXPECT_EQ(dup.Status, 409);
  EXPECT_EQ(dup.Body, R"({"success":false,"msg":"That name is already taken. Please choose another one."})");
  // Case and leading or trailing spaces each make a different name, so all four sign up beside the
  // existing Ann.
  for (const char* other : {"ann", "Ann ", " Ann", "ANN"}) {
    auto r = Client->Post("/api/user/register", json{{"name", other}}.dump());
    EXPECT_EQ(r.Status, 201) << other << ": " << r.Body;
  }
}

// Eight clients ask for one name at the same time. The two expected counts add up to 8, so a reply
// with any other status makes the test fail as well.
TEST_F(ProtocolTest, SameNameRacingFromManyClientsRegistersOnce) {
  std::atomic<int> created{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      // Each thread uses a client of its own, so the requests do not wait for each other on a
      // shared object.
      HttpClient c(Client->Base());
      auto r = c.Post("/api/user/register", R"({"name":"Racer"})");
      if (r.Status == 201) ++created;
      if (r.Status == 409) ++refused;
    });
  // The counters are final only after every thread has been joined.
  for (auto& t : threads) t.join();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(refused, 7);
}

TEST_F(ProtocolTest, OddNamesSurviveTheRoundTrip) {
  // The names mix characters that have a meaning in JSON, in URLs or in HTML, with spaces that
  // must not be trimmed or merged. "a%20b" would come back as "a b" if the server decoded it once
  // too often, and the last entry is exactly 32 characters, the longest allowed.
  const std::vector<std::string> names = {
      R"(Ann "the" O'Neil)", "100% clean", "a%20b", "plus+sign", "back\\slash", "<b>bold</b>&amp;",
      "\xF0\x9F\xA7\xBD Mop \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
      " padded ", "inner  spaces", "?name=x&y=z", "\xE5\xBE\xA1\xE5\xAE\x85", "12345678901234567890123456789012"};
  for (const auto& name : names) {
    auto [id, token] = Register(name);
    ASSERT_GT(id, 0) << name;
    // Without the encoding, the "&" in "?name=x&y=z" would end the parameter early, and the
    // percent sign in "100% clean" would read as the start of an escape.
    auto rank = Client->Get("/api/user/get-rank?name=" + Encode(name));
    ASSERT_EQ(rank.Status, 200) << name << ": " << rank.Body;
    auto doc = json::parse(rank.Body);
    EXPECT_EQ(doc["data"]["name"].get<std::string>(), name);
  }
  // All twelve players still have score 0, so the board must list them in the order they
  // registered, which is the order of the vector.
  auto board = json::parse(Client->Get("/api/user/leaderboard?limit=20").Body);
  ASSERT_EQ(board["data"].size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(board["data"][i]["name"].get<std::string>(), names[i]);
  auto quoted = Client->Get("/api/user/get-rank?name=" + Encode(names[0]));
  EXPECT_THAT(quoted.Body, ::testing::HasSubstr(R"("name":"Ann \"the\" O'Neil")"));
}

TEST_F(ProtocolTest, BadNamesAreRefusedWithAMessage) {
  const std::string tooLong = "Name must be 1 to 32 characters long.";
  const std::string notPrintable = "Name may only contain printable characters.";
  struct Case {
    std::string Body;
    std::string Msg;
  };
  // Length is judged before content: 2500 control characters are answered with tooLong, not
  // notPrintable. Three spaces pass the length rule and get the message for blank names. A number
  // in the field and a misspelt field name get the same reply.
  const std::vector<Case> cases = {
      {R"({"name":""})", tooLong},
      {R"({"name":"   "})", "Username cannot be empty or only spaces."},
      {json{{"name", std::string(33, 'x')}}.dump(), tooLong},
      {json{{"name", std::string(10 * 1024, 'x')}}.dump(), tooLong},
      {json{{"name", std::string(2500, '\x01')}}.dump(), tooLong},
      {R"({"name":"line\nbreak"})", notPrintable},
      {R"({"name":"tab\there"})", notPrintable},
      {R"({"name":"evil\u202Eflip"})", notPrintable},
      {R"({"name":"zero\u200Bwidth"})", notPrintable},
      {R"({"name":"nul\u0000byte"})", notPrintable},
      {R"({"name":42})", "The field \"name\" must be text."},
      {R"({"nome":"Ann"})", "The field \"name\" must be text."},
  };
  for (const auto& c : cases) {
    auto r = Client->Post("/api/user/register", c.Body);
    EXPECT_EQ(r.Status, 400) << c.Body.substr(0, 60);
    // Dumping the message as JSON adds the quotes and escapes the ones around "name" inside it, so
    // the expected body matches byte for byte.
    EXPECT_EQ(r.Body, "{\"success\":false,\"msg\":" + json(c.Msg).dump() + "}") << c.Body.substr(0, 60);
  }
  // 33 code points are too many even when each is one emoji (4 bytes).
  std::string emoji32, emoji33;
  for (int i = 0; i < 32; ++i) emoji32 += "\xF0\x9F\xA7\xBD";
  emoji33 = emoji32 + "\xF0\x9F\xA7\xBD";
  // 32 of these emoji take 128 bytes and are accepted, which shows that the limit counts code
  // points, not bytes.
  EXPECT_EQ(Client->Post("/api/user/register", json{{"name", emoji32}}.dump()).Status, 201);
  EXPECT_EQ(Client->Post("/api/user/register", json{{"name", emoji33}}.dump()).Status, 400);
  auto board = json::parse(Client->Get("/api/user/leaderboard").Body);
  // The one row is the name of 32 emoji; every other request in this test was refused.
  EXPECT_EQ(board["data"].size(), 1u) << "nothing refused may have been stored";
}

TEST_F(ProtocolTest, BodiesThatAreNotJsonObjectsAreRefused) {
  const std::string msg = R"({"success":false,"msg":"The request body must be a JSON object."})";
  // These cover text that is not JSON, valid JSON of another type, an object cut short, an object
  // with text after it, and bytes that are not UTF-8. In the last one, 0xC3 announces a second
  // byte, but 0x28 cannot be one.
  const std::vector<std::string> bodies = {"", "not json", "name=Ann", "[1,2]", "null", "\"Ann\"", "{\"name\":",
                                           "{\"name\":\"Ann\"} trailing", "\xff\xfe{}", "{\"name\":\"\xC3\x28\"}"};
  for (const char* path : {"/api/user/register", "/api/user/updateScore", "/api/user/updateCoins",
                           "/api/user/update/notification"}) {
    for (const auto& b : bodies) {
      // The token belongs to nobody, yet the update addresses answer 400 with the message about
      // the body, so the body is examined before the token can lead to a refusal.
      auto r = Client->Post(path, b, "token");
      EXPECT_EQ(r.Status, 400) << path << " " << b;
      EXPECT_EQ(r.Body, msg) << path << " " << b;
    }
  }
}

TEST_F(ProtocolTest, RankRecordShapeAndUnknownNames) {
  auto [id, token] = Register("Ann");
  SetScore(id, token, "1520.0");
  auto r = Client->Get("/api/user/get-rank?name=Ann");
  EXPECT_EQ(r.Status, 200);
  // Comparing the whole text also fixes the order of the fields and the ".0" on a whole score,
  // which a comparison of parsed JSON would let pass.
  EXPECT_EQ(r.Body,
            R"({"success":true,"data":{"rank":1,"name":"Ann","coins":0,"bonusCoins":0,"score":1520.0,"notification":"","notify":false}})");
  const std::string unknown = R"({"success":false,"msg":"No player is registered under that name."})";
  // All of these are well-formed percent escapes, so they count as names that nobody has.
  // "Ann%00x" holds a NUL byte after Ann; a lookup that stopped there would wrongly find her.
  // "%F0%9F" is a cut-off UTF-8 sequence and "%C0%80" an overlong one.
  for (const char* q : {"?name=Nobody", "?name=", "?name=ann", "?name=Ann%20", "?name=%F0%9F", "?name=Ann%00x", "?name=%C0%80"}) {
    auto miss = Client->Get(std::string("/api/user/get-rank") + q);
    EXPECT_EQ(miss.Status, 404) << q;
    EXPECT_EQ(miss.Body, unknown) << q;
  }
  auto noName = Client->Get("/api/user/get-rank");
  EXPECT_EQ(noName.Status, 400);
  EXPECT_EQ(noName.Body, R"({"success":false,"msg":"The query parameter \"name\" is required."})");
  // Here the escape itself is broken, since "zz" is not hexadecimal, so the request is refused
  // with 400 instead of answered as an unknown name.
  auto bad = Client->Get("/api/user/get-rank?name=%zz");
  EXPECT_EQ(bad.Status, 400);
  EXPECT_EQ(bad.Body, R"({"success":false,"msg":"The query string is malformed."})");
}

TEST_F(ProtocolTest, ScoresKeepTheirShortestFloatText) {
  auto [id, token] = Register("Ann");
  for (const char* text : {"1520.25", "0.1", "7", "16777216.0", "1e-05", "3.4028235e+38", "123456.79"}) {
    SetScore(id, token, text);
    auto doc = json::parse(Client->Get("/api/user/get-rank?name=Ann").Body);
    // The comparison is made in double precision. A score squeezed through a float on the way
    // would turn 0.1 into 0.10000000149011612 and fail.
    EXPECT_DOUBLE_EQ(doc["data"]["score"].get<double>(), std::strtod(text, nullptr)) << text;
  }
  SetScore(id, token, "0.1");
  // The closing brace in the pattern marks the end of the number, so extra digits after 0.1 would
  // not match.
  EXPECT_THAT(Client->Get("/api/user/leaderboard").Body, ::testing::HasSubstr(R"("score":0.1})"));
  SetScore(id, token, "7");
  EXPECT_THAT(Client->Get("/api/user/leaderboard").Body, ::testing::HasSubstr(R"("score":7.0})"));
  // The sign of a negative zero must not show: it is served as 0.0.
  SetScore(id, token, "-0.0");
  EXPECT_THAT(Client->Get("/api/user/leaderboard").Body, ::testing::HasSubstr(R"("score":0.0})"));
}

TEST_F(ProtocolTest, LeaderboardOrdersByScoreThenRegistration) {
  std::vector<std::pair<std::int64_t, std::string>> players;
  for (const char* n : {"A", "B", "C", "D", "E"}) players.push_back(Register(n));
  // The scores belong to A to E, whose ids are 1 to 5. B and D tie at 30.5 and A and C at 10.0, so
  // the smaller id decides within each pair and the order is B, D, A, C, E.
  const char* scores[] = {"10.0", "30.5", "10.0", "30.5", "0"};
  for (int i = 0; i < 5; ++i) SetScore(players[i].first, players[i].second, scores[i]);
  auto r = Client->Get("/api/user/leaderboard?limit=20");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body,
            R"({"success":true,"data":[{"id":2,"name":"B","score":30.5},{"id":4,"name":"D","score":30.5},)"
            R"({"id":1,"name":"A","score":10.0},{"id":3,"name":"C","score":10.0},{"id":5,"name":"E","score":0.0}]})");
  const std::pair<const char*, int> ranks[] = {{"B", 1}, {"D", 2}, {"A", 3}, {"C", 4}, {"E", 5}};
  for (auto [name, rank] : ranks) {
    auto doc = json::parse(Client->Get(std::string("/api/user/get-rank?name=") + name).Body);
    EXPECT_EQ(doc["data"]["rank"].get<int>(), rank) << name;
  }
  // A score change moves the player; among equal scores the earlier registration leads.
  SetScore(players[2].first, players[2].second, "30.5");
  // C now has 30.5 as well. Its id 3 lies between B's 2 and D's 4, so it takes second place and
  // pushes D to third.
  EXPECT_EQ(json::parse(Client->Get("/api/user/get-rank?name=C").Body)["data"]["rank"].get<int>(), 2);
  EXPECT_EQ(json::parse(Client->Get("/api/user/get-rank?name=D").Body)["data"]["rank"].get<int>(), 3);
  // The board that was just served (and kept) shows the change at once, as do new sign-ups.
  Register("F");
  EXPECT_EQ(Client->Get("/api/user/leaderboard?limit=3").Body,
            R"({"success":true,"data":[{"id":2,"name":"B","score":30.5},{"id":3,"name":"C","score":30.5},)"
            R"({"id":4,"name":"D","score":30.5}]})");
  // F has score 0 and cannot appear among the first three, so the longer default board is needed
  // to see the new sign-up.
  EXPECT_EQ(json::parse(Client->Get("/api/user/leaderboard").Body)["data"].size(), 6u);
}

TEST_F(ProtocolTest, LeaderboardLimitBounds) {
  for (int i = 0; i < 25; ++i) Register("P" + std::to_string(i));
  // Client is read at each call, so the lambda still works after the restart at the end of the
  // test.
  auto count = [&](const std::string& query) {
    auto r = Client->Get("/api/user/leaderboard" + query);
    EXPECT_EQ(r.Status, 200) << query << r.Body;
    return json::parse(r.Body)["data"].size();
  };
  // With 25 players registered, 20 rows show that a missing limit means 20 and not everyone.
  EXPECT_EQ(count(""), 20u);
  EXPECT_EQ(count("?limit=20"), 20u);
  EXPECT_EQ(count("?limit=1"), 1u);
  EXPECT_EQ(count("?limit=25"), 25u);
  EXPECT_EQ(count("?limit=100"), 25u);
  // The number is too large for 64 bits. It is treated like any other limit above the number of
  // players, not refused as malformed.
  EXPECT_EQ(count("?limit=99999999999999999999999"), 25u);
  // Only plain digits are accepted: "%2B5" decodes to "+5" and is refused for its sign, and "1e3"
  // for its exponent.
  for (const char* q : {"?limit=0", "?limit=-1", "?limit=abc", "?limit=1.5", "?limit=", "?limit=%2B5", "?limit=1e3"}) {
    auto r = Client->Get(std::string("/api/user/leaderboard") + q);
    EXPECT_EQ(r.Status, 400) << q;
    EXPECT_EQ(r.Body, R"({"success":false,"msg":"limit must be a whole number of at least 1."})") << q;
  }
  Restart([](rws::ServerConfig& c) { c.LeaderboardMax = 3; });
  EXPECT_EQ(count("?limit=20"), 3u) << "limits above the configured maximum are served at the maximum";
}

TEST_F(ProtocolTest, RanksAgreeWithTheDatabaseOrderUnderManyChanges) {
  std::vector<std::pair<std::int64_t, std::string>> players;
  for (int i = 0; i < 60; ++i) players.push_back(Register("R" + std::to_string(i)));
  // The fixed seed gives the same sequence of changes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 150; ++round) {
    auto& [id, token] = players[rng() % players.size()];
    SetScore(id, token, std::to_string(rng() % 8) + ".5");  // few distinct scores: many ties
  }
  auto board = json::parse(Client->Get("/api/user/leaderboard?limit=100").Body)["data"];
  ASSERT_EQ(board.size(), players.size());
  // The index starts at 0 and ranks start at 1, hence place + 1. Each row of the board is checked
  // against a separate rank request, so the two replies must agree on order and score, ties
  // included.
  for (std::size_t place = 0; place < board.size(); ++place) {
    auto name = board[place]["name"].get<std::string>();
    auto rank = json::parse(Client->Get("/api/user/get-rank?name=" + name).Body)["data"];
    EXPECT_EQ(rank["rank"].get<std::size_t>(), place + 1) << name;
    EXPECT_EQ(rank["score"].get<double>(), board[place]["score"].get<double>()) << name;
  }
  // The same order survives a restart, when ranks are rebuilt from the database.
  Restart([](rws::ServerConfig&) {});
  // The last row of the board fetched before the restart must still hold the last rank, 60.
  auto last = board.back()["name"].get<std::string>();
  auto rank = json::parse(Client->Get("/api/user/get-rank?name=" + last).Body)["data"];
  EXPECT_EQ(rank["rank"].get<std::size_t>(), players.size());
}

// Several servers on one PostgreSQL database (PostgreSQL copies only).
class SharedDbTest : public ServerTest {};

TEST_F(SharedDbTest, RanksFollowScoresWrittenByAnotherServer) {
  Restart([](rws::ServerConfig& c) { c.RankRefreshSeconds = 0.05; });
  // The second server is built from the same Config and therefore works on the same database,
  // while Start returns the port it listens on.
  rws::RugServer other(Config);
  HttpClient otherClient("http://127.0.0.1:" + std::to_string(other.Start()));
  auto [a, aToken] = Register("A");
  auto [b, bToken] = Register("B");
  auto rankOf = [&](HttpClient& c, const char* name) {
    return json::parse(c.Get(std::string("/api/user/get-rank?name=") + name).Body)["data"]["rank"].get<int>();
  };
  // 120 ms is more than twice the refresh interval of 50 ms set above, so the next lookup finds
  // the ranks due for a refresh.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(rankOf(otherClient, "B"), 2) << "players registered on the first server reach the other's ranks";
  // B signed up on the first server, yet the second accepts the token, since both check it against
  // the shared database.
  auto r = otherClient.Post("/api/user/updateScore", "{\"id\":" + std::to_string(b) + ",\"score\":50.0}", bToken);
  ASSERT_EQ(r.Status, 200);
  EXPECT_EQ(rankOf(otherClient, "B"), 1) << "the writing server sees its write at once";
  EXPECT_EQ(rankOf(*Client, "B"), 1) << "a rank always agrees with the score it is sent with";
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(rankOf(*Client, "A"), 2) << "the other server picked up B's score";
  // This server uses the fixture's database, so it is shut down inside the test, before the
  // fixture cleans up.
  other.Stop();
  other.Wait();
}

TEST_F(SharedDbTest, DatabaseFailuresAnswer503AndTheServerRecovers) {
  Register("Ann");
  // Pull the tables away under the running server.
  auto db = rws::OpenDb(Config.Database);
  // Renaming makes the server's queries fail while PostgreSQL itself stays reachable, and it keeps
  // the rows, so renaming back restores Ann.
  db->Exec("ALTER TABLE players RENAME TO players_away");
  auto r = Client->Post("/api/user/register", R"({"name":"Bob"})");
  EXPECT_EQ(r.Status, 503);
  EXPECT_EQ(r.Body, R"({"success":false,"msg":"The server cannot reach its database right now. Try again later."})");
  EXPECT_EQ(Client->Get("/api/user/leaderboard").Status, 503);
  db->Exec("ALTER TABLE players_away RENAME TO players");
  // The same running server must now succeed without a restart. The 201 also shows that the failed
  // attempt stored nothing, as the name would otherwise be taken.
  EXPECT_EQ(Client->Post("/api/user/register", R"({"name":"Bob"})").Status, 201);
  // Ann and Bob both have score 0, and Ann registered first, so Bob is second.
  EXPECT_EQ(json::parse(Client->Get("/api/user/get-rank?name=Bob").Body)["data"]["rank"].get<int>(), 2);
}
