// Score, coin and notification changes: the token, the player it belongs to, value bounds,
// and the operator's bonus coins and notifications.
#include "tests/server/TestSupport.h"

#include "server/src/AdminCommands.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace rwtest;
using nlohmann::json;

// Adds a rank lookup to the server fixture. Most tests here compare whole reply bodies, so a
// change in wording or key order fails them.
class AuthTest : public ServerTest {
 protected:
  // Returns the "data" object of the reply. Passing the player's own token is not a neutral read:
  // it also takes any pending bonus coins, so the number of such calls matters in the bonus tests.
  json Rank(const std::string& name, const std::optional<std::string>& token = std::nullopt) {
    auto r = Client->Get("/api/user/get-rank?name=" + Encode(name), token);
    EXPECT_EQ(r.Status, 200) << r.Body;
    return json::parse(r.Body)["data"];
  }
};

TEST_F(AuthTest, UploadsWithTheRightTokenSucceedWithTheirMessage) {
  auto [id, token] = Register("Ann");
  auto score = Client->Post("/api/user/updateScore", R"({"id":)" + std::to_string(id) + R"(,"score":1520.0})", token);
  EXPECT_EQ(score.Status, 200);
  EXPECT_EQ(score.Body, R"({"success":true,"msg":"Score updated."})");
  auto coins = Client->Post("/api/user/updateCoins", R"({"id":)" + std::to_string(id) + R"(,"coins":3400})", token);
  EXPECT_EQ(coins.Status, 200);
  EXPECT_EQ(coins.Body, R"({"success":true,"msg":"Coins updated."})");
  auto rank = Rank("Ann", token);
  EXPECT_EQ(rank["score"].get<double>(), 1520.0);
  EXPECT_EQ(rank["coins"].get<int>(), 3400);
  // Zero is a valid balance and must replace the 3400, not be taken for a missing value.
  auto zero = Client->Post("/api/user/updateCoins", R"({"id":)" + std::to_string(id) + R"(,"coins":0})", token);
  EXPECT_EQ(zero.Status, 200);
  EXPECT_EQ(Rank("Ann", token)["coins"].get<int>(), 0);
}

// Every request here is well formed, so the refusal must come from the token or the player lookup.
// An empty token counts as missing (401), a token that is not Ann's is foreign (403), and an
// unknown player gives 404 even with a valid token of someone else.
TEST_F(AuthTest, MissingWrongOrForeignTokensChangeNothing) {
  auto [ann, annToken] = Register("Ann");
  auto [bob, bobToken] = Register("Bob");
  SetScore(ann, annToken, "100.0");
  const std::string missing = R"({"success":false,"msg":"The x-auth-token header is missing."})";
  const std::string foreign = R"({"success":false,"msg":"The token does not belong to this player."})";
  const std::string noPlayer = R"({"success":false,"msg":"No such player."})";
  struct Case {
    std::string Path, Body;
    std::optional<std::string> Token;
    int Status;
    std::string Reply;
  };
  auto a = std::to_string(ann);
  const std::vector<Case> cases = {
      {"/api/user/updateScore", R"({"id":)" + a + R"(,"score":9999.0})", std::nullopt, 401, missing},
      {"/api/user/updateScore", R"({"id":)" + a + R"(,"score":9999.0})", "", 401, missing},
      {"/api/user/updateScore", R"({"id":)" + a + R"(,"score":9999.0})", "not-a-token", 403, foreign},
      {"/api/user/updateScore", R"({"id":)" + a + R"(,"score":9999.0})", bobToken, 403, foreign},
      {"/api/user/updateScore", R"({"id":)" + a + R"(,"score":9999.0})", annToken.substr(1) + "0", 403, foreign},
      {"/api/user/updateScore", R"({"id":999,"score":9999.0})", annToken, 404, noPlayer},
      {"/api/user/updateScore", R"({"id":18446744073709551615,"score":9999.0})", annToken, 404, noPlayer},
      {"/api/user/updateCoins", R"({"id":)" + a + R"(,"coins":99999})", std::nullopt, 401, missing},
      {"/api/user/updateCoins", R"({"id":)" + a + R"(,"coins":99999})", bobToken, 403, foreign},
      {"/api/user/update/notification", R"({"name":"Ann","notify":true,"notification":"pwned"})", std::nullopt, 401,
       missing},
      {"/api/user/update/notification", R"({"name":"Ann","notify":true,"notification":"pwned"})", bobToken, 403,
       foreign},
      {"/api/user/update/notification", R"({"name":"Nobody","notify":false,"notification":"x"})", annToken, 404,
       noPlayer},
      {"/api/user/update/notification", R"({"name":"Ann\u0000x","notify":true,"notification":"x"})", annToken, 404,
       noPlayer},
  };
  for (const auto& c : cases) {
    auto r = Client->Post(c.Path, c.Body, c.Token);
    EXPECT_EQ(r.Status, c.Status) << c.Path << " " << c.Body;
    EXPECT_EQ(r.Body, c.Reply) << c.Path << " " << c.Body;
  }
  auto rank = Rank("Ann");
  // The score is public, so reading it without a token is enough to show that none of the 9999.0
  // uploads got through.
  EXPECT_EQ(rank["score"].get<double>(), 100.0);
  EXPECT_EQ(rank["coins"].get<int>(), 0);
  EXPECT_EQ(rank["notify"].get<bool>(), false);
  EXPECT_EQ(rank["notification"].get<std::string>(), "");
}

// Sends bad values with the right token, so that only the value can be the cause of a refusal,
// then checks that the stored numbers have not moved. The end of the test covers the bounds
// themselves, first the default ones and then wider ones.
TEST_F(AuthTest, NegativeAndMalformedValuesAreRefused) {
  auto [id, token] = Register("Ann");
  SetScore(id, token, "50.0");
  auto i = std::to_string(id);
  // Holds no status, because every row expects 400.
  struct Case {
    std::string Path, Body, Msg;
  };
  const std::string coinsTooLarge = "The coin balance is too large: at most 100000000 is accepted.";
  // The rows sit close to the edges. 1000000000.5 would round to 1000000000 as a 32-bit float, so
  // the bound must be checked in double. 1e999 does not fit a double and fails as JSON, hence the
  // message about the body. Coins of 18446744073709551615 must be called too large; wrapped to -1
  // they would be reported as below zero. The type is checked apart from wholeness, so true and
  // 12.5 get different messages.
  const std::vector<Case> cases = {
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":-1.0})", "The score cannot be below zero."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":-0.001})", "The score cannot be below zero."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":1e39})", "The score is too large: at most 1000000000 is accepted."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":3.4e38})", "The score is too large: at most 1000000000 is accepted."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":1000000000.5})", "The score is too large: at most 1000000000 is accepted."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":1e999})", "The request body must be a JSON object."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(,"score":"12"})", "The field \"score\" must be a number."},
      {"/api/user/updateScore", R"({"id":)" + i + R"(})", "The field \"score\" must be a number."},
      {"/api/user/updateScore", R"({"id":"1","score":12.0})", "The field \"id\" must be a whole number."},
      {"/api/user/updateScore", R"({"id":1.5,"score":12.0})", "The field \"id\" must be a whole number."},
      {"/api/user/updateScore", R"({"score":12.0})", "The field \"id\" must be a whole number."},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":-5})", "The coin balance cannot be below zero."},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":-9223372036854775808})",
       "The coin balance cannot be below zero."},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":2147483647})", coinsTooLarge},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":100000001})", coinsTooLarge},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":18446744073709551615})", coinsTooLarge},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":12.5})", "The field \"coins\" must be a whole number."},
      {"/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":true})", "The field \"coins\" must be a number."},
      {"/api/user/update/notification", R"({"name":"Ann","notify":"no"})", "The field \"notify\" must be true or false."},
      {"/api/user/update/notification", R"({"notify":false})", "The field \"name\" must be text."},
      {"/api/user/update/notification", R"({"name":"Ann","notify":false,"notification":7})",
       "The field \"notification\" must be text."},
      {"/api/user/update/notification", json{{"name", "Ann"}, {"notify", false}, {"notification", std::string(1001, 'n')}}.dump(),
       "The notification text is too long."},
      {"/api/user/update/notification", R"({"name":"Ann","notify":true,"notification":"a\u0000b"})",
       "The notification text may not hold NUL characters."},
  };
  for (const auto& c : cases) {
    auto r = Client->Post(c.Path, c.Body, token);
    // The body is cut to 80 characters so that the row with the 1001-character notification does
    // not fill the failure output.
    EXPECT_EQ(r.Status, 400) << c.Body.substr(0, 80);
    // dump() adds the outer quotes and escapes the inner ones, so a message naming "score" is
    // compared as \"score\", as it stands in the reply.
    EXPECT_EQ(r.Body, "{\"success\":false,\"msg\":" + json(c.Msg).dump() + "}") << c.Body.substr(0, 80);
  }
  // Read with the token, because coins are shown as 0 to anyone else and the check would then
  // prove nothing.
  auto rank = Rank("Ann", token);
  EXPECT_EQ(rank["score"].get<double>(), 50.0);
  EXPECT_EQ(rank["coins"].get<int>(), 0);
  // One coin less than the refused 100000001, which pins the bound as inclusive.
  auto top = Client->Post("/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":100000000})", token);
  EXPECT_EQ(top.Status, 200) << "the bound itself is accepted";
  // An operator may widen the bounds up to what the game's numbers hold.
  Restart([](rws::ServerConfig& c) {
    // The largest signed 32-bit integer; the score bound below is the largest finite 32-bit float,
    // rounded.
    c.MaxCoins = 2147483647;
    c.MaxScore = 3.4028235e38;
  });
  // Both values were refused above under the default bounds. The old id and token still work
  // because the restart keeps the database.
  EXPECT_EQ(Client->Post("/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":2147483647})", token).Status, 200);
  EXPECT_EQ(Client->Post("/api/user/updateScore", R"({"id":)" + i + R"(,"score":3.4e38})", token).Status, 200);
}

// Gives all the private fields except the bonus a value other than their default, so that a leak
// to a stranger would show in the compared body.
TEST_F(AuthTest, ARankShowsThePrivateFieldsOnlyToThePlayer) {
  auto [id, token] = Register("Ann");
  SetScore(id, token, "75.5");
  ASSERT_EQ(Client->Post("/api/user/updateCoins", R"({"id":)" + std::to_string(id) + R"(,"coins":3400})", token).Status, 200);
  // The operator's commands take the configuration, not the running server, and return 0 on
  // success.
  ASSERT_EQ(rws::AdminNotify(Config, "Ann", "A private message"), 0);
  // The real balance is 3400 and a notification is on, yet the reply carries 0, an empty text and
  // false. The keys stay, so a reader can parse both forms alike.
  EXPECT_EQ(Client->Get("/api/user/get-rank?name=Ann").Body,
            R"({"success":true,"data":{"rank":1,"name":"Ann","coins":0,"bonusCoins":0,"score":75.5,"notification":"","notify":false}})")
      << "a stranger sees the rank and the score in the same shape, nothing private";
  EXPECT_EQ(Client->Get("/api/user/get-rank?name=Ann", token).Body,
            R"({"success":true,"data":{"rank":1,"name":"Ann","coins":3400,"bonusCoins":0,"score":75.5,"notification":"A private message","notify":true}})");
}

// Follows one notification from the operator's command to the player's reply and then to the
// player turning it off. The quotes in the text check that it is escaped on the way out.
TEST_F(AuthTest, NotificationsSetByTheOperatorAreShownAndTurnedOff) {
  auto [id, token] = Register("Ann");
  ASSERT_EQ(rws::AdminNotify(Config, "Ann", "Thanks for cleaning \"rugs\"!"), 0);
  EXPECT_NE(rws::AdminNotify(Config, "Nobody", "x"), 0);
  auto rank = Client->Get("/api/user/get-rank?name=Ann", token).Body;
  EXPECT_EQ(rank,
            R"({"success":true,"data":{"rank":1,"name":"Ann","coins":0,"bonusCoins":0,"score":0.0,"notification":"Thanks for cleaning \"rugs\"!","notify":true}})");
  // The player's update replaces the text as well as the flag, which is why "Notify Off" is read
  // back below.
  auto off = Client->Post("/api/user/update/notification", R"({"name":"Ann","notify":false,"notification":"Notify Off"})",
                          token);
  EXPECT_EQ(off.Status, 200);
  EXPECT_EQ(off.Body, R"({"success":true,"msg":"Notification updated."})");
  auto after = Rank("Ann", token);
  EXPECT_EQ(after["notify"].get<bool>(), false);
  EXPECT_EQ(after["notification"].get<std::string>(), "Notify Off");
}

// The order of the calls is the test: grants add up, refused grants and other people's lookups
// leave the sum alone, and the first lookup with Ann's token takes it all.
TEST_F(AuthTest, BonusCoinsReachOnlyThePlayerAndOnlyOnce) {
  auto [id, token] = Register("Ann");
  auto [bob, bobToken] = Register("Bob");
  ASSERT_EQ(rws::AdminGrantBonus(Config, "Ann", 50), 0);
  ASSERT_EQ(rws::AdminGrantBonus(Config, "Ann", 25), 0);
  EXPECT_NE(rws::AdminGrantBonus(Config, "Ann", 0), 0);
  EXPECT_NE(rws::AdminGrantBonus(Config, "Nobody", 5), 0);
  // 75 coins are pending here, and 75 + 2147483647 would pass the 32-bit maximum. The later
  // reading of 75 shows that the refused grant left the sum as it was.
  EXPECT_NE(rws::AdminGrantBonus(Config, "Ann", 2147483647), 0) << "a pending bonus stays within 32 bits";
  EXPECT_EQ(Rank("Ann")["bonusCoins"].get<int>(), 0) << "a lookup without the token must not use the bonus up";
  // A wrong token is refused outright, whereas no token at all gets the public form of the reply.
  auto stranger = Client->Get("/api/user/get-rank?name=Ann", bobToken);
  EXPECT_EQ(stranger.Status, 403);
  EXPECT_EQ(stranger.Body, R"({"success":false,"msg":"The token does not belong to this player."})");
  EXPECT_EQ(Rank("Ann", token)["bonusCoins"].get<int>(), 75);
  EXPECT_EQ(Rank("Ann", token)["bonusCoins"].get<int>(), 0) << "delivered once";
  // A grant after delivery starts again from zero, so 10 is expected and not 85.
  ASSERT_EQ(rws::AdminGrantBonus(Config, "Ann", 10), 0);
  EXPECT_EQ(Rank("Ann", token)["bonusCoins"].get<int>(), 10);
}

// Checks that reading the bonus and clearing it is one step. If two requests could both read it
// before either cleared it, the sum would be 80 or more.
TEST_F(AuthTest, ConcurrentRankRequestsDeliverABonusOnce) {
  auto [id, token] = Register("Ann");
  ASSERT_EQ(rws::AdminGrantBonus(Config, "Ann", 40), 0);
  std::atomic<int> total{0};
  std::vector<std::thread> threads;
  // Eight threads with five requests each race for a single grant of 40 coins.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, token = token] {
      // Each thread has its own client, since a libcurl handle may not be used by two threads at
      // once.
      HttpClient c(Client->Base());
      for (int k = 0; k < 5; ++k) {
        auto r = c.Get("/api/user/get-rank?name=Ann", token);
        // A failed request adds nothing, so a bonus taken by a reply that never arrived would
        // leave the total below 40.
        if (r.Status == 200) total += json::parse(r.Body)["data"]["bonusCoins"].get<int>();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(total, 40);
}
