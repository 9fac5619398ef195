// The backend client against a scripted peer: every call's exact request, each reply rule,
// and what happens when the backend is away, answers garbage, hangs or hangs up.
#include "tests/game/online/OnlineFixture.h"

#include "engine/ui/InputField.h"
#include "game/online/Leaderboard.h"
#include "game/online/LoginPanel.h"
#include "game/ui/DeveloperPanelScript.h"

using namespace onlinetest;
using rwtest::PeerAction;
namespace Keys = SaveKeys;

namespace {
constexpr const char* RankPath = "/api/user/get-rank";
constexpr const char* CoinsPath = "/api/user/updateCoins";
constexpr const char* ScorePath = "/api/user/updateScore";
constexpr const char* NotifyPath = "/api/user/update/notification";
constexpr const char* RegisterPath = "/api/user/register";
constexpr const char* BoardPath = "/api/user/leaderboard";
constexpr const char* FansPath = "/api/top/fans/getAll";

// Doubled braces are fmt's escape for literal ones. The name goes in without JSON escaping, so it
// must hold no quote or backslash. The score 1520.0 and the notification text are fixed, and tests
// below count on them.
std::string RankReply(int coins, int bonus = 0, bool notify = false, const char* name = "Ann") {
  return fmt::format(
      R"({{"success":true,"data":{{"rank":3,"name":"{}","coins":{},"bonusCoins":{},"score":1520.0,"notification":"Hello there","notify":{}}}}})",
      name, coins, bonus, notify ? "true" : "false");
}

// A scripted peer takes the backend's place. TearDown ends the run and shuts the network down
// before the fixture's members, the peer among them, are destroyed.
class BackendCalls : public OnlineTest {
 protected:
  // The base SetUp comes first because it installs the store that the save keys write to. Paths
  // without a script of their own get the plain success reply; fans get an empty list, since the
  // plain reply has no data.
  void SetUp() override {
    OnlineTest::SetUp();
    Peer.SetDefault(PeerAction::Json(200, R"({"success":true,"msg":"ok"})"));
    Peer.OnPath(FansPath, PeerAction::Json(200, R"({"success":true,"data":[]})"));
  }
  // A player who signed up earlier: name, id, token, and the server's balance known.
  void SignedUp(const std::string& name = "Ann", int32_t serverCoins = 100) {
    // Marks the save format as current; without this the first run would wipe the store, and the
    // keys written below with it.
    KeepSaveFormat();
    Keys::SignUp.Write(1);
    Keys::Username.Write(name);
    Keys::Id.Write(42);
    Keys::AuthToken.Write("tok123");
    // The balance last agreed with the server. What the player holds above it normally counts as
    // earned here and is added to the next balance the server reports.
    Keys::ServerCoins.Write(serverCoins);
    Keys::ServerCoinsKnown.Write(1);
  }
  rwtest::ScriptedHttpPeer Peer;
};
}  // namespace

// The name holds a space, an ampersand and an equals sign, so percent-encoding in the query shows
// apart from the plain text in a JSON body.
TEST_F(BackendCalls, EveryCallSendsExactlyItsRequest) {
  SignedUp("Ann Lee&x=1");
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(3400, 0, false, "Ann Lee&x=1")));
  StartGame(Peer.Base());
  // Start-up sends the fans and rank requests by itself. The replies must be in before the calls
  // below, as the rank reply supplies the 3400 coins that UpdatePlayerCoins uploads.
  ASSERT_TRUE(Settle());
  Player().playerScore = 1520.0f;
  Client().NewScore();
  Client().UpdatePlayerCoins();
  Client().TurnOfNotify();
  Client().LeaderBoardDisplay();
  Client().Username = "Bo";
  Client().LoginUser({});
  ASSERT_TRUE(Settle());

  struct Want {
    const char* Path;
    std::string Line, Body;
    bool Token;
  } wants[] = {
      {FansPath, "GET /api/top/fans/getAll?limit=5 HTTP/1.1", "", false},
      {RankPath, "GET /api/user/get-rank?name=Ann%20Lee%26x%3D1 HTTP/1.1", "", true},
      {ScorePath, "POST /api/user/updateScore HTTP/1.1", R"({"id":42,"score":1520.0})", true},
      {CoinsPath, "POST /api/user/updateCoins HTTP/1.1", R"({"id":42,"coins":3400})", true},
      {NotifyPath, "POST /api/user/update/notification HTTP/1.1",
       R"({"name":"Ann Lee&x=1","notify":false,"notification":"Notify Off"})", true},
      {BoardPath, "GET /api/user/leaderboard?limit=20 HTTP/1.1", "", false},
      {RegisterPath, "POST /api/user/register HTTP/1.1", R"({"name":"Bo"})", false},
  };
  for (const Want& w : wants) {
    auto seen = Peer.RequestsTo(w.Path);
    ASSERT_EQ(seen.size(), 1u) << w.Path;
    EXPECT_EQ(seen[0].RequestLine, w.Line);
    EXPECT_EQ(seen[0].Body, w.Body) << w.Path;
    if (!w.Body.empty()) {
      EXPECT_EQ(seen[0].Headers["content-type"], "application/json") << w.Path;
    }
    // The token goes with the calls about the signed-up player's own record; the public lists and
    // a new registration go without it.
    EXPECT_EQ(seen[0].Has("x-auth-token"), w.Token) << w.Path;
    if (w.Token) {
      EXPECT_EQ(seen[0].Headers["x-auth-token"], "tok123");
    }
  }
}

TEST_F(BackendCalls, TheTokenNeverReachesTheLog) {
  SignedUp();
  Peer.OnPath(RankPath, PeerAction::Json(403, R"({"success":false,"msg":"Not your player."})"));
  Peer.OnPath(CoinsPath, PeerAction::Json(401, R"({"success":false,"msg":"Sign in first."})"));
  // Capturing starts before the game does, so the lines of start-up, including those around the
  // refused rank request, are searched too.
  rw::LogCapture log;
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  Client().UpdatePlayerCoins();
  ASSERT_TRUE(Settle());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find("tok123"), std::string::npos) << line.Text;
}

// Each row gives the reply, whether the balance is asked for, the coins expected afterwards and a
// log fragment, empty when no line is checked. The player starts with 100 coins: with the balance
// the result is 3400 + 50 = 3450, without it 100 + 50 = 150. The value 4294967296 is 2^32, too
// large for a 32-bit balance.
TEST_F(BackendCalls, RankRepliesChangeCoinsOnlyWhenWholeAndWellFormed) {
  struct Case {
    const char* What;
    std::string Body;
    bool GetCoin;
    int32_t Coins;
    const char* Log;
  } cases[] = {
      {"balance from the server", RankReply(3400), true, 3400, ""},
      {"balance and bonus", RankReply(3400, 50), true, 3450, "50 bonus coins"},
      {"bonus without the balance", RankReply(3400, 50), false, 150, ""},
      {"no bonus", RankReply(3400, 0), false, 100, ""},
      {"a negative bonus", RankReply(3400, -5), false, 100, ""},
      {"success false", R"({"success":false,"data":{"rank":1}})", true, 100, "Failed to fetch player rank. Response: "},
      {"no rank", R"({"success":true,"data":{"name":"Ann","coins":9}})", true, 100, "Missing data fields in the response."},
      {"no data", R"({"success":true})", true, 100, "Missing data fields in the response."},
      {"coins as text",
       R"({"success":true,"data":{"rank":1,"name":"Ann","coins":"9","bonusCoins":0,"score":1.0,"notification":"","notify":false}})",
       true, 100, "\"coins\" is not a whole number"},
      {"fractional coins",
       R"({"success":true,"data":{"rank":1,"name":"Ann","coins":9.5,"bonusCoins":0,"score":1.0,"notification":"","notify":false}})",
       true, 100, "\"coins\" is not a whole number"},
      {"coins beyond 32 bits",
       R"({"success":true,"data":{"rank":1,"name":"Ann","coins":4294967296,"bonusCoins":0,"score":1.0,"notification":"","notify":false}})",
       true, 100, "out of range"},
      {"not JSON", "<html>gateway</html>", true, 100, "not JSON"},
      {"a list", "[1,2]", true, 100, "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Every row starts from an empty store and its own peer, because saved values and queued
    // replies would otherwise carry over.
    Store.DeleteAll();
    SignedUp();
    rwtest::ScriptedHttpPeer peer;
    peer.OnPath(FansPath, PeerAction::Json(200, R"({"success":true,"data":[]})"));
    // The start-up request asks for the balance; a later one (the leaderboard's) does not.
    if (!c.GetCoin) peer.OnPath(RankPath, PeerAction::Json(200, R"({"success":false})"));
    // Replies to one path are served in the order they were added. Rows without the balance
    // therefore fail the start-up request first, which leaves the coins at 100, and meet this body
    // on the later call.
    peer.OnPath(RankPath, PeerAction::Json(200, c.Body));
    rw::LogCapture log;
    StartGame(peer.Base());
    ASSERT_TRUE(Settle());
    if (!c.GetCoin) {
      Client().PlayerRankDisplay({}, {}, false);
      ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Player().Coins, c.Coins);
    if (*c.Log) {
      EXPECT_TRUE(log.Contains(c.Log));
    }
    bool refused = std::string(c.Log).find("bonus") == std::string::npos && *c.Log;
    // SignedUp writes Username but not PlayerName, so a name here would show that part of a
    // refused reply was applied.
    if (refused) {
      EXPECT_EQ(Player().PlayerName, "");  // nothing at all changed
    }
    EndRun();
  }
}

TEST_F(BackendCalls, ANotificationIsShownAndClearedOnce) {
  SignedUp();
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(100, 0, true)));
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(DeveloperPanelScript::instance);
  EXPECT_EQ(DeveloperPanelScript::instance->NotificationDetails->text, "Hello there");
  // The client sends the clearing call by itself when a reply has notify set; the default reply
  // accepts it, which leaves the outbox empty.
  EXPECT_EQ(Peer.RequestsTo(NotifyPath).size(), 1u);
  EXPECT_TRUE(Client().OutboxEmpty());
}

TEST_F(BackendCalls, SignUpShowsTheServersRefusalInRedAndRefusesBlankNamesLocally) {
  Peer.OnPath(RankPath, PeerAction::Json(404, R"({"success":false,"msg":"No player is registered under that name."})"));
  Peer.OnPath(RegisterPath, PeerAction::Json(409, R"({"success":false,"msg":"That name is taken."})"));
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  LoginPanel* panel = LoginPanel::instance.Get();
  ASSERT_TRUE(panel) << "a player who never signed up is asked to";
  // Empty, spaces only and a tab between spaces all count as blank and are answered in the panel
  // at once, before another frame runs.
  for (const char* blank : {"", "   ", " \t "}) {
    panel->playerUsername->text = blank;
    panel->SignUp();
    EXPECT_EQ(panel->ErrorMsg->text, LoginPanel::BlankNameText);
    EXPECT_EQ(panel->ErrorMsg->color, glm::vec4(1, 0, 0, 1));
  }
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Peer.RequestsTo(RegisterPath).empty());

  panel->playerUsername->text = " Ann ";
  panel->SignUp();
  ASSERT_TRUE(Settle());
  auto sent = Peer.RequestsTo(RegisterPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Body, R"({"name":" Ann "})");
  EXPECT_EQ(panel->ErrorMsg->text, "That name is taken.");
  EXPECT_EQ(panel->ErrorMsg->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Keys::SignUp.Read(), 0);
  EXPECT_TRUE(LoginPanel::instance);
}

TEST_F(BackendCalls, ASignUpCompletesTheFirstStart) {
  Peer.OnPath(RegisterPath,
              PeerAction::Json(201, R"({"success":true,"msg":"Registered successfully.","data":{"id":7,"name":"Ann","score":0.0,"token":"t0k"}})"));
  // The first rank reply answers start-up, before anyone has signed up; the second answers the
  // request that follows the registration and reports a new record with 0 coins.
  Peer.OnPath(RankPath, PeerAction::Json(404, R"({"success":false,"msg":"No player is registered under that name."})"));
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(0)));
  int messagePages = 0;
  StartGame(Peer.Base());
  UiSeams::ShowDeveloperMessagePage = [&] { ++messagePages; };
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Peer.RequestsTo(RankPath)[0].RequestLine, "GET /api/user/get-rank?name= HTTP/1.1");
  LoginPanel::instance->playerUsername->text = "Ann";
  LoginPanel::instance->SignUp();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Keys::SignUp.Read(), 1);
  EXPECT_EQ(Keys::Username.Read(), "Ann");
  EXPECT_EQ(Keys::PlayerName.Read(), "Ann");
  EXPECT_EQ(Keys::Id.Read(), 7);
  EXPECT_EQ(Keys::AuthToken.Read(), "t0k");
  EXPECT_EQ(Player().PlayerId, 7);
  EXPECT_FALSE(LoginPanel::instance);
  EXPECT_EQ(messagePages, 1);
  // The new record held no coins: the starting coins go to the server rather than vanish.
  EXPECT_EQ(Player().Coins, 100);
  auto coins = Peer.RequestsTo(CoinsPath);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0].Body, R"({"id":7,"coins":100})");
  EXPECT_EQ(coins[0].Headers["x-auth-token"], "t0k");
}

TEST_F(BackendCalls, CoinsWaitForTheServersBalanceThenCarryWhatWasEarnedMeanwhile) {
  SignedUp("Ann", 100);
  Peer.OnPath(RankPath, PeerAction::Json(503, R"({"success":false,"msg":"Down for a moment."})"));
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(1000)));
  StartGame(Peer.Base());
  // The client exists only after StartGame, and replies are taken in at the start of a frame, so
  // the delay set here is in place before the 503 is handled.
  Client().RetryFirstSeconds = 1e6f;  // no retry before the checks below
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Client().HasServerBalance());
  Player().Coins = 100 + 40;  // earned 40 while the backend was away
  Client().UpdatePlayerCoins();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Peer.RequestsTo(CoinsPath).empty()) << "a stale balance must not overwrite the server's";
  EXPECT_FALSE(Client().OutboxEmpty());
  // The retry asks for the balance again: the server now holds 1000 (another device added
  // 900 to the 100 this one last saw); the 40 earned here are added to it.
  Client().RetryFirstSeconds = 0.1f;
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance() && Client().OutboxEmpty(); }));
  EXPECT_EQ(Player().Coins, 1040);
  auto coins = Peer.RequestsTo(CoinsPath);
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.back().Body, R"({"id":42,"coins":1040})");
  // The accepted upload becomes the new baseline. Had it stayed at 100, the next merge would count
  // 1040 - 100 = 940 coins as earned again.
  EXPECT_EQ(Keys::ServerCoins.Read(), 1040);
}

TEST_F(BackendCalls, FailedUploadsAreKeptAndRetriedWithTheNewestValue) {
  SignedUp();
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(100)));
  // Coins fail twice, with 503 and then 401, before the 200; both refusals keep the upload in the
  // outbox, which gives the three requests counted below. A score reply that breaks off counts as
  // a failure too, since the client cannot tell whether the score was stored.
  Peer.OnPath(CoinsPath, PeerAction::Json(503, R"({"success":false,"msg":"busy"})"));
  Peer.OnPath(CoinsPath, PeerAction::Json(401, R"({"success":false,"msg":"Sign in first."})"));
  Peer.OnPath(CoinsPath, PeerAction::Json(200, R"({"success":true,"msg":"Coins updated."})"));
  Peer.OnPath(ScorePath, PeerAction::CutOff(R"({"succ)"));
  Peer.OnPath(ScorePath, PeerAction::Json(200, R"({"success":true,"msg":"Score updated."})"));
  StartGame(Peer.Base());
  Client().RetryFirstSeconds = 1e6f;
  ASSERT_TRUE(Settle());
  Player().Coins = 500;
  Player().playerScore = 10;
  Client().UpdatePlayerCoins();
  Client().NewScore();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Keys::OutboxCoinsPending.Read(), 1);
  EXPECT_EQ(Keys::OutboxScorePending.Read(), 1);
  // Changed without another call to the client: the uploads that finally succeed must carry 700
  // and 25, not the 500 and 10 that failed first.
  Player().Coins = 700;
  Player().playerScore = 25;
  Client().RetryFirstSeconds = 0.1f;
  Client().RetryMaxSeconds = 0.2f;
  ASSERT_TRUE(RunUntil([&] { return Client().OutboxEmpty(); }));
  auto coins = Peer.RequestsTo(CoinsPath);
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_EQ(coins.back().Body, R"({"id":42,"coins":700})");
  EXPECT_EQ(Peer.RequestsTo(ScorePath).back().Body, R"({"id":42,"score":25.0})");
}

TEST_F(BackendCalls, TheOutboxSurvivesARestart) {
  SignedUp();
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(100)));
  Peer.OnPath(ScorePath, PeerAction::Json(500, R"({"success":false,"msg":"oops"})"));
  Peer.OnPath(ScorePath, PeerAction::Json(200, R"({"success":true,"msg":"Score updated."})"));
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  Player().playerScore = 80;
  Client().NewScore();
  ASSERT_TRUE(Settle());
  // Quit flushes the store and drops the world. The next StartGame runs on the same store, so what
  // is still pending has to come from the saved keys and not from memory.
  Quit();
  EXPECT_EQ(Keys::OutboxScorePending.Read(), 1);
  StartGame(Peer.Base());
  // The rank reply's older score does not replace the one still waiting to be sent.
  ASSERT_TRUE(RunUntil([&] { return Client().OutboxEmpty(); }));
  EXPECT_FLOAT_EQ(Player().playerScore, 1520.0f);
  EXPECT_EQ(Peer.RequestsTo(ScorePath).back().Body, R"({"id":42,"score":1520.0})");
}

TEST_F(BackendCalls, WithoutANetworkNothingIsSentAndTheGameGoesOn) {
  // The peer is up and would answer, so a request count of zero shows that the client itself held
  // back. TearDown removes the override.
  rw::Net::SetReachableOverride(false);
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  LoginPanel::instance->playerUsername->text = "Ann";
  LoginPanel::instance->SignUp();
  EXPECT_EQ(LoginPanel::instance->ErrorMsg->text, "");
  EXPECT_EQ(LoginPanel::instance->ErrorMsg->color, glm::vec4(1, 0, 0, 1));
  Player().Coins = 900;
  Client().UpdatePlayerCoins();
  Frames(30);
  EXPECT_EQ(Peer.RequestCount(), 0u);
  EXPECT_EQ(Player().Coins, 900);
  LoginPanel::instance->Later();
  Frames(2);
  EXPECT_FALSE(LoginPanel::instance);
}

TEST_F(BackendCalls, GarbageHangsAndCutOffRepliesChangeNothingAndNeverHoldAFrame) {
  // Each action answers both the rank and the fans request. The cut-off reply carries 5000 coins,
  // so a balance of 100 afterwards shows that none of it was used.
  struct Case {
    const char* What;
    PeerAction Action;
  } cases[] = {{"garbage", PeerAction::Raw("\x16\x03\x01 what is this")},
               {"hang", PeerAction::Hang()},
               {"cut off", PeerAction::CutOff(RankReply(5000))},
               {"empty 200", PeerAction::Json(200, "")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Store.DeleteAll();
    SignedUp();
    rwtest::ScriptedHttpPeer peer;
    peer.OnPath(RankPath, c.Action);
    peer.OnPath(FansPath, c.Action);
    // Short enough for the hanging reply to time out well inside the five seconds Settle allows;
    // TearDown restores the usual limit.
    WebRequest::TimeoutMs = 600;
    StartGame(peer.Base());
    // Frames go on while the request is out: the game stays playable.
    Frames(20);
    EXPECT_EQ(Player().Coins, 100);
    ASSERT_TRUE(Settle(5));
    EXPECT_EQ(Player().Coins, 100);
    EXPECT_FALSE(Client().HasServerBalance());
    Player().Coins = 160;
    Client().UpdatePlayerCoins();
    // Read straight after the call with no frame between: the pending mark is written at once and
    // does not wait for a reply.
    EXPECT_EQ(Keys::OutboxCoinsPending.Read(), 1) << "kept for later";
    EndRun();
    peer.Stop();
  }
}

// Both replies hold a well-formed entry beside success false, so the lists must be dropped for the
// flag alone.
TEST_F(BackendCalls, LeaderboardAndFanRepliesThatFailChangeNothing) {
  SignedUp();
  Peer.OnPath(RankPath, PeerAction::Json(200, RankReply(100)));
  Peer.OnPath(BoardPath, PeerAction::Json(200, R"({"success":false,"data":[{"id":1,"name":"X","score":1.0}]})"));
  Peer.OnPath(FansPath, PeerAction::Json(200, R"({"success":false,"data":[{"name":"Mia","image":"fans/mia.bmp"}]})"));
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  Leaderboard* board = Leaderboard::ShowUI();
  ASSERT_TRUE(board);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(board->data.empty());
  EXPECT_EQ(board->i, 0);
  EXPECT_TRUE(Peer.RequestsTo("/fans/mia.bmp").empty());
}

// With the last agreed balance at 100 and 400 held here, the 300 earned would normally be added to
// what the server reports. If the server kept the upload, that gives 400 + 300 = 700 and counts
// them twice; if it did not, 100 + 300 = 400 is right. Both cases must end at 400.
TEST_F(BackendCalls, AnUploadWhoseAnswerWasLostIsCountedOnce) {
  // The answer is lost either way; the server may or may not have kept the 400.
  for (int held : {400, 100}) {
    SCOPED_TRACE(held);
    Store.DeleteAll();
    SignedUp("Ann", 100);
    rwtest::ScriptedHttpPeer peer;
    peer.OnPath(FansPath, PeerAction::Json(200, R"({"success":true,"data":[]})"));
    peer.OnPath(RankPath, PeerAction::Json(200, RankReply(100)));
    peer.OnPath(CoinsPath, PeerAction::CutOff(R"({"success":tr)"));
    StartGame(peer.Base());
    ASSERT_TRUE(Settle());
    Player().Coins = 400;
    Client().UpdatePlayerCoins();
    ASSERT_TRUE(Settle());
    Quit();
    peer.OnPath(RankPath, PeerAction::Json(200, RankReply(held)), true);
    peer.OnPath(CoinsPath, PeerAction::Json(200, R"({"success":true,"msg":"Coins updated."})"), true);
    StartGame(peer.Base());
    ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance() && Client().OutboxEmpty(); }));
    EXPECT_EQ(Player().Coins, 400);
    EndRun();
  }
}
