// The backend client against the real server on loopback: sign-up, coin sync across
// restarts, an offline session whose coins reach the server when it is back, bonus coins
// and notifications from the operator, the leaderboard, and HTTPS with a certificate the
// game is told to trust.
#include "tests/game/online/OnlineFixture.h"

#include <cstdlib>

#include "game/online/Leaderboard.h"
#include "game/online/LoginPanel.h"
#include "game/ui/DeveloperPanelScript.h"
#include "server/src/AdminCommands.h"

using namespace onlinetest;
namespace Keys = SaveKeys;

namespace {
// Gives each test its own server on a fresh folder, so names, balances and scores from one test
// can't reach the next. The server object lives through the test's game restarts, and Stop and
// Start on it play an outage.
class WithServer : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    Folder = TempFolder("server");
    Server = std::make_unique<RealServer>(Folder);
  }
  void TearDown() override {
    // The game side goes down first, while the server still exists. The server goes next, and its
    // folder is removed last, when nothing is using it.
    OnlineTest::TearDown();
    Server.reset();
    std::filesystem::remove_all(Folder);
  }
  // Signs up through the panel as a player would, so it needs a started game with no registered
  // name. It returns only when the save is marked as registered and the server's balance has
  // arrived, so callers can change coins straight away. The ASSERT macros need the void return
  // type.
  void SignUp(const std::string& name) {
    ASSERT_TRUE(LoginPanel::instance) << "the sign-up panel is open";
    LoginPanel::instance->playerUsername->text = name;
    LoginPanel::instance->SignUp();
    ASSERT_TRUE(RunUntil([] { return Keys::SignUp.Read() == 1 && NetworkAPImanager::Instance->HasServerBalance(); }));
    ASSERT_TRUE(Settle());
  }
  std::string Folder;
  std::unique_ptr<RealServer> Server;
};
}  // namespace

TEST_F(WithServer, SignUpThenCoinsFollowThePlayerAcrossRestarts) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Ann");
  EXPECT_FALSE(Keys::AuthToken.Read().empty());
  EXPECT_EQ(Player().Coins, 100) << "the starting coins are kept and sent";
  EXPECT_TRUE(Client().OutboxEmpty());

  Player().Coins = 350;
  Client().UpdatePlayerCoins();
  // The upload has to be finished before the quit, because the next run takes the 350 from the
  // server alone.
  ASSERT_TRUE(Settle());
  Quit();

  // Another device: only the name and token, none of the local balance.
  std::string token = Keys::AuthToken.Read();
  int32_t id = Keys::Id.Read();
  // Wipes the whole save, so the token and id had to be copied out first.
  Store.DeleteAll();
  KeepSaveFormat();
  Keys::SignUp.Write(1);
  Keys::Username.Write("Ann");
  Keys::AuthToken.Write(token);
  Keys::Id.Write(id);
  Keys::ServerCoinsKnown.Write(1);
  // The recorded server balance equals the 100 coins a new save starts with, so this device has no
  // earnings of its own to add and must end on 350.
  Keys::ServerCoins.Write(100);  // what this device's set-up balance is
  StartGame(Server->Base());
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance(); }));
  EXPECT_EQ(Player().Coins, 350);
  // Ann is the only player on this server, so her rank is 1.
  EXPECT_EQ(Player().Rank, 1);
  EXPECT_EQ(Player().PlayerName, "Ann");
}

TEST_F(WithServer, AnOfflineSessionsCoinsReachTheServerWhenItIsBack) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Bo");
  Quit();

  // Stopped between two runs, so the next one starts without a server and never gets a balance.
  Server->Stop();
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Client().HasServerBalance());
  Player().Coins += 275;  // a session's coins, earned offline
  Quit();                 // the quit's upload waits in the outbox
  // Both values are read from the save after the quit, since that is all the next run has to go
  // on. The balance is the starting 100 plus the 275 earned offline.
  EXPECT_EQ(Keys::OutboxCoinsPending.Read(), 1);
  EXPECT_EQ(Keys::LocalCoins.Read(), 375);

  Server->Start();
  StartGame(Server->Base());
  // Waiting for the balance alone would be too early: the pending coins must have left the outbox
  // as well before the total is checked.
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance() && Client().OutboxEmpty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Player().Coins, 375);
  Quit();

  // A fresh start reads the server's balance back.
  StartGame(Server->Base());
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance(); }));
  EXPECT_EQ(Player().Coins, 375);
  EXPECT_EQ(Keys::ServerCoins.Read(), 375);
}

TEST_F(WithServer, TheServerGoingAwayMidRunLosesNothing) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Cy");
  // Short retry delays let the queued uploads go out soon after the server returns, within the
  // time RunUntil waits.
  Client().RetryFirstSeconds = 0.2f;
  Client().RetryMaxSeconds = 0.4f;
  Server->Stop();
  Player().Coins = 640;
  Player().playerScore = 90;
  // Coins and score are queued separately, and both must survive the outage. The final checks read
  // each one back in a new run.
  Client().UpdatePlayerCoins();
  Client().NewScore();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Client().OutboxEmpty());
  // Lets the game run on with the server still down, so the queue has to outlast more than the
  // first failure.
  Frames(60);
  Server->Start();
  ASSERT_TRUE(RunUntil([&] { return Client().OutboxEmpty(); }));
  Quit();
  StartGame(Server->Base());
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance(); }));
  EXPECT_EQ(Player().Coins, 640);
  EXPECT_FLOAT_EQ(Player().playerScore, 90.0f);
}

TEST_F(WithServer, BonusCoinsArriveOnceAndANotificationIsShownOnce) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Di");
  Quit();
  // Both commands work on the server's data while the game is closed, so the bonus and the message
  // are waiting at the next start.
  ASSERT_EQ(rws::AdminGrantBonus(Server->Config(), "Di", 50), 0);
  ASSERT_EQ(rws::AdminNotify(Server->Config(), "Di", "Thanks for playing!"), 0);

  StartGame(Server->Base());
  // The empty outbox matters here: the new total of 100 + 50 has to reach the server before the
  // quit for the next run to read 150.
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance() && Client().OutboxEmpty(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Player().Coins, 150);
  ASSERT_TRUE(DeveloperPanelScript::instance);
  EXPECT_EQ(DeveloperPanelScript::instance->NotificationDetails->text, "Thanks for playing!");
  Quit();

  StartGame(Server->Base());
  ASSERT_TRUE(RunUntil([&] { return Client().HasServerBalance(); }));
  ASSERT_TRUE(Settle());
  // A bonus paid twice would give 200, and a lost upload 100.
  EXPECT_EQ(Player().Coins, 150) << "the bonus came once, and its upload reached the server";
  EXPECT_FALSE(DeveloperPanelScript::instance) << "the notification was cleared";
}

TEST_F(WithServer, TheLeaderboardShowsThePlayersAndTheirOwnRow) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Ed");
  Player().playerScore = 1520;
  Client().NewScore();
  // The score must be on the server before the board opens, since the board shows what the server
  // returns.
  ASSERT_TRUE(Settle());
  Leaderboard* board = Leaderboard::ShowUI();
  ASSERT_TRUE(board);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(board->data.size(), 1u);
  EXPECT_EQ(board->data[0].userName, "Ed");
  EXPECT_EQ(board->myRankText->text, "1");
  EXPECT_EQ(board->myUserNameText->text, "Ed");
  EXPECT_EQ(board->myScoreText->text, "1520");
}

TEST_F(WithServer, DuplicateNamesAreRefusedInRed) {
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  SignUp("Flo");
  Quit();
  // Clears only the device's save. The server still holds the name, so the game offers sign-up
  // again and the server has to refuse it.
  Store.DeleteAll();
  StartGame(Server->Base());
  ASSERT_TRUE(Settle());
  LoginPanel::instance->playerUsername->text = "Flo";
  LoginPanel::instance->SignUp();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(LoginPanel::instance);
  EXPECT_FALSE(LoginPanel::instance->ErrorMsg->text.empty());
  EXPECT_EQ(LoginPanel::instance->ErrorMsg->color, glm::vec4(1, 0, 0, 1));
  // A refused sign-up leaves the save unregistered and the panel open, so the player can try
  // another name.
  EXPECT_EQ(Keys::SignUp.Read(), 0);
}

// HTTPS with a certificate made for this test: trusted when the game is told to, refused
// otherwise (verification is never switched off).
TEST(OnlineTls, ACertificateIsTrustedOnlyWhenNamed) {
  std::string folder = TempFolder("tls");
  std::string cert = folder + "/cert.pem", key = folder + "/key.pem";
  // The client connects by IP address, so the certificate has to carry that address as a subject
  // alternative name to pass the host check. The -nodes option leaves the key without a
  // passphrase, so nothing prompts for one.
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                    "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a certificate";
  RealServer server(folder, cert, key);

  for (bool trusted : {false, true}) {
    SCOPED_TRACE(trusted ? "trusted" : "not trusted");
    rw::PrefStore store;
    rw::Prefs::SetStore(&store);
    // Set before Start on both passes, so each network start sees its own setting. The first pass
    // names no extra certificate and must fail.
    rw::Net::SetExtraCaFile(trusted ? cert : "");
    ASSERT_TRUE(rw::Net::Start(rw::NetBackend::Curl));
    // Optionals tell an answer with an empty text from no answer at all, which the loop below
    // relies on.
    std::optional<std::string> ok, failed;
    rw::World world;
    rw::SceneObject* owner = rw::CreateObject("Owner");
    auto* c = owner->AddComponent<NetworkAPImanager>();  // any component owns the request
    WebRequest(*c, rw::Record{}, server.Base() + "/api/user/leaderboard?limit=20", "", RequestMethod::GET,
               EncodeMethod::JSON, [&](const std::string& body) { ok = body; },
               [&](const std::string& text, RequestResult) { failed = text; });
    // This test has no fixture to poll for it, so it ticks the world and polls the network itself.
    // With 2000 rounds of at least 2 ms, it gives up after some four seconds or more.
    for (int i = 0; i < 2000 && !ok && !failed; ++i) {
      world.Tick(1.0f / 60.0f);
      rw::Net::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (trusted) {
      ASSERT_TRUE(ok) << failed.value_or("no answer");
      EXPECT_NE(ok->find("\"success\":true"), std::string::npos);
    } else {
      ASSERT_TRUE(failed);
      EXPECT_NE(failed->find("certificate"), std::string::npos) << *failed;
    }
    rw::Net::Shutdown();
    rw::Net::SetExtraCaFile("");
    // The store is local to this pass, so it is detached before it goes out of scope.
    rw::Prefs::SetStore(nullptr);
  }
  server.Stop();
  std::filesystem::remove_all(folder);
}
